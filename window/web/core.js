// The toolkit-free Form1 compiled to WebAssembly (window/web/form1_web.cpp), as the page calls
// it: the one place that knows how the module's functions take and give their values.
import createModule from './quelmira.js';

const utf16 = new TextDecoder('utf-16le');
const ascii = new TextDecoder('latin1');

// What a press did, from quelmira_press's bits.
function outcomeOf(bits) {
  return { focusToRoot: (bits & 1) !== 0, announce: (bits & 2) !== 0 };
}

export async function loadCore() {
  const module = await createModule();
  const form = module._quelmira_load();

  // The text of the last function that gave one, UTF-16 at pointer.
  const given = (pointer) => {
    const length = module._quelmira_output_length(form);
    return utf16.decode(module.HEAPU8.subarray(pointer, pointer + 2 * length));
  };
  // An ASCII text of length bytes at pointer.
  const asciiAt = (pointer, length) =>
    ascii.decode(module.HEAPU8.subarray(pointer, pointer + length));

  return {
    layout: () => JSON.parse(given(module._quelmira_layout(form))),

    press: (button) => outcomeOf(module._quelmira_press(form, button)),

    // What a key press does: { kind, button }, kind as layout().commands names it.
    commandFor({ key, character, shift, control, alt, meta }) {
      const packed = module._quelmira_command_for(key, character, shift, control, alt, meta);
      return { kind: packed & 255, button: packed >> 8 };
    },

    // The outcome of pasting text, or null when the core refuses it.
    paste(text) {
      const pointer = module._quelmira_input(form, text.length);
      if (pointer === 0) {
        return null;
      }
      const units = new Uint16Array(module.HEAPU8.buffer, pointer, text.length);
      for (let index = 0; index < text.length; index += 1) {
        units[index] = text.charCodeAt(index);
      }
      const bits = module._quelmira_paste(form);
      return bits < 0 ? null : outcomeOf(bits);
    },

    displayLength: () => module._quelmira_display_length(form),
    // What the label draws of the display text: the whole of it, or both ends of a long one.
    shownText() {
      const pointer = module._quelmira_shown_text(form);
      return asciiAt(pointer, module._quelmira_shown_length(form));
    },
    // The whole display text, for a copy.
    displayText: () =>
      asciiAt(module._quelmira_display(form), module._quelmira_display_length(form)),
    // What screen readers hear for the display: long numbers shortened.
    spokenText: () => given(module._quelmira_spoken_text(form)),
    // What hovering the display shows.
    tooltipText: () => given(module._quelmira_tooltip_text(form)),
  };
}

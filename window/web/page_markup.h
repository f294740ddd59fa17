#pragma once

#include <string>

namespace quelmira {

// Form1 as the page's HTML and CSS, written when the page is built, so that the browser draws
// the whole form before any script has run: the module then attaches to what is there.

// The window's title.
std::string TitleHtml();

// The buttons, in tab order, each with its caption and the name a screen reader speaks; the
// first takes the focus as the page opens.
std::string ButtonsHtml();

// Every control's place and caption size in both arrangements (the desktop one, and the upright
// one of a viewport at least as tall as wide), the form's size, its colours and its fonts.
std::string Form1Css();

// The form's colour as #rrggbb, for what the browser draws around the page as its own: an
// installed copy's title bar and splash screen.
std::string FormColour();

} // namespace quelmira

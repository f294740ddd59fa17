// The cost of one typed digit on the real window, offscreen, as the display text grows: the key
// goes through the window as a keyboard's does, then the label is drawn again.
#include "window/qt/fonts.h"
#include "window/qt/form1.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace quelmira {
namespace {

QPushButton* Command(const Form1& form, int number) {
    return form.findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
}

// Counts the times a widget is drawn.
class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Clears the display and presses Command1 until it holds the given number of digits.
void Refill(const Form1& form, qsizetype digits) {
    Command(form, 12)->click();
    QPushButton* one = Command(form, 1);
    for (qsizetype i = 0; i < digits; ++i) {
        one->click();
    }
}

void TypeDigit(benchmark::State& state) {
    const qsizetype digits = state.range(0);
    // Lets the display grow by a tenth (and at least ten digits) before it is filled again.
    const qsizetype refillAt = digits + digits / 10 + 10;
    auto form = std::make_unique<Form1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QWindow* window = form->windowHandle();
    QLabel* label = form->findChild<QLabel*>(QStringLiteral("Label1"));
    Refill(*form, digits);
    PaintCounter counter;
    label->installEventFilter(&counter);
    qsizetype length = digits;
    for (auto _ : state) {
        // Marked for drawing first, the label is drawn once per keystroke at every length: the
        // key's own event processing draws it, whether or not its text changed.
        label->update();
        QTest::keyClick(window, '7');
        if (++length >= refillAt) {
            state.PauseTiming();
            Refill(*form, digits);
            length = digits;
            state.ResumeTiming();
        }
    }
    label->removeEventFilter(&counter);
    state.counters["label_paints_per_key"] =
        static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(TypeDigit)->Arg(10)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelmira

int main(int argc, char** argv) {
    // The benchmark is of the drawing and event work alone, with no display server to wait for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quelmira::AllowSynthesizedBoldAtAnySize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

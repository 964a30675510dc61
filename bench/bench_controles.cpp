// What one repaint of a drawn control costs: an animation step of a round button or a switch
// (every 16 ms while it moves), a hover change of a pill, a card following its layout, and the
// shape cache hit and miss underneath. Run: QT_QPA_PLATFORM=offscreen bench_controles
#include "controls/card.h"
#include "controls/circle_button.h"
#include "controls/formes.h"
#include "controls/pilule.h"
#include "controls/switch.h"
#include "core/seams.h"
#include "themes/couleurs.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace veltora;

namespace {

// Timers that never fire: each benchmark drives the steps itself.
class TimersMuets : public Timers {
  public:
    Id arm(int, std::function<void()>) override { return ++n_; }
    void cancel(Id) override {}

  private:
    Id n_ = 0;
};

struct HorlogeManuelle : Clock {
    double t = 0;
    double now() const override { return t; }
    double monotonic() const override { return t; }
};

void peindre(QWidget& w, QImage& img) {
    img.fill(Qt::black);
    w.render(&img);
}

QImage image_pour(QWidget& w, qreal dpr) {
    QImage img((w.size() * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

void BM_ImageArrondieEnCache(benchmark::State& s) {
    QColor fond("#0f1320"), fill("#222941");
    for (auto _ : s)
        benchmark::DoNotOptimize(image_arrondie(120, 30, 15, fond, fill, true, 2.0));
}
BENCHMARK(BM_ImageArrondieEnCache);

void BM_ImageArrondieSansCache(benchmark::State& s) {
    QColor fond("#0f1320"), fill("#171c2c");
    for (auto _ : s)
        benchmark::DoNotOptimize(image_arrondie(330, 200, 18, fond, fill, false, 2.0));
}
BENCHMARK(BM_ImageArrondieSansCache);

// One step of the 0.13 s hover transition: the levels move, the look is rebuilt and painted.
void BM_BoutonRondPas(benchmark::State& s) {
    qreal dpr = s.range(0);
    TimersMuets timers;
    HorlogeManuelle h;
    const Palette& p = palette_theme("dark");
    CircleButton b(nullptr, timers, h, "lecture", {}, p, true);
    b.apply_theme(p, "#ff7d63");
    QImage img = image_pour(b, dpr);
    int i = 0;
    for (auto _ : s) {
        h.t = 0;
        QEnterEvent e({1, 1}, {1, 1}, {1, 1});
        QApplication::sendEvent(&b, &e); // restarts the transition: one step at once
        h.t = 0.016 * (1 + i++ % 8);
        peindre(b, img);
    }
}
BENCHMARK(BM_BoutonRondPas)->Arg(1)->Arg(2);

void BM_SwitchPas(benchmark::State& s) {
    TimersMuets timers;
    HorlogeManuelle h;
    const Palette& p = palette_theme("light");
    Switch sw(nullptr, timers, h, false, {}, p, "#cc3712");
    QImage img = image_pour(sw, 2);
    for (auto _ : s) {
        sw.basculer(); // a new colour each step: the rail image is made, not found
        peindre(sw, img);
    }
}
BENCHMARK(BM_SwitchPas);

void BM_PiluleSurvol(benchmark::State& s) {
    const Palette& p = palette_theme("dark");
    Pilule pl(nullptr, "Mode sombre", {}, p, "neutre");
    QImage img = image_pour(pl, 2);
    bool dedans = false;
    for (auto _ : s) {
        dedans = !dedans;
        if (dedans) {
            QEnterEvent e({1, 1}, {1, 1}, {1, 1});
            QApplication::sendEvent(&pl, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(&pl, &e);
        }
        peindre(pl, img);
    }
}
BENCHMARK(BM_PiluleSurvol);

void BM_CarteRedimensionnee(benchmark::State& s) {
    const Palette& p = palette_theme("light");
    Card c(nullptr, p);
    c.resize(330, 200);
    QImage img(QSize(340, 210) * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    int i = 0;
    for (auto _ : s) {
        c.resize(330, 200 + i++ % 10);
        c.redraw();
        peindre(c, img);
    }
}
BENCHMARK(BM_CarteRedimensionnee);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

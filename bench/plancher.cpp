// The floor the budget is measured against: the least a countdown in its window title can do in
// Qt Widgets. One window, one label, and a one-second timer that rewrites the label and the title.
// bench/budget.sh runs it beside veltora.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString minutes_secondes(int s) {
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenetre;
    auto* etiquette = new QLabel(&fenetre);
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(etiquette);
    QFont f = etiquette->font();
    f.setPointSize(52);
    f.setBold(true);
    etiquette->setFont(f);
    etiquette->setAlignment(Qt::AlignCenter);

    int reste = 25 * 60;
    auto afficher = [&] {
        const QString t = minutes_secondes(reste);
        etiquette->setText(t);
        fenetre.setWindowTitle(t + QStringLiteral(" Plancher"));
    };
    afficher();
    QTimer seconde;
    QObject::connect(&seconde, &QTimer::timeout, [&] {
        reste = reste > 0 ? reste - 1 : 25 * 60;
        afficher();
    });
    seconde.start(1000);
    fenetre.resize(680, 420);
    fenetre.show();
    return app.exec();
}

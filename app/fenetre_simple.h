// A plain window that shows the countdown and answers Space, R and S.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace veltora {

class FenetreSimple final : public QWidget {
public:
    FenetreSimple();
    void poser_horloge(const QString& t);
    void poser_phase(const QString& t);
    void poser_cycle(const QString& t);
    void poser_bouton(const QString& t);

    std::function<void()> sur_toggle, sur_reset, sur_skip, sur_fermeture;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* horloge_;
    QLabel* phase_;
    QLabel* cycle_;
    QLabel* bouton_;
};

} // namespace veltora

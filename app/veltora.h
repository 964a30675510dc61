// The application object: owns the settings, the engine and the windows, wires them together
// and keeps the operations the program is known by. The rules live in the units it composes.
#pragma once

#include "app/config.h"
#include "app/moteur.h"
#include "app/seams.h"
#include "app/seams_qt.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace veltora {

class FenetreSimple;

class Veltora final : public QObject, public SortiesMoteur {
    Q_OBJECT
public:
    Veltora();
    ~Veltora() override;

    // Operations
    void toggle() { moteur_->toggle(); }
    void reset() { moteur_->reset(); }
    void skip() { moteur_->skip(); }
    void veille_signal();
    void on_close();
    void quit_app();
    void show_main();
    void save_config();

    // Outputs to the system (sound, speech, notification); quiet until their services land.
    void notify(const std::string& titre, const std::string& texte);
    void speak(const std::string& texte);

    Json cfg;
    Moteur& moteur() { return *moteur_; }
    QWidget* fenetre() const;
    std::string theme_name() const { return cfg_bool(cfg, "dark") ? "dark" : "light"; }

    // SortiesMoteur
    void titre_fenetre(const std::string& t) override;
    void dessine_horloge(const std::string& t) override;
    void libelle_phase(const std::string& t) override;
    void texte_cycle(const std::string& t) override;
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle) override;
    bool fenetre_visible() const override;

private:
    SystemClock clock_;
    QtTimers timers_;
    QtProcesses processes_;
    SystemRandom random_;
    ConfigStore store_;
    std::unique_ptr<Moteur> moteur_;
    std::unique_ptr<FenetreSimple> win_;
    Timers::Id veille_id_ = 0;
    bool quitte_ = false;
};

} // namespace veltora

#include "app/application_gardee.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace veltora;

namespace {

struct Fautif : QObject {
    int recus = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++recus;
        throw std::runtime_error("une valeur inattendue");
    }
};

struct Sage : QObject {
    int recus = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) ++recus;
        return QObject::event(e);
    }
};

} // namespace

// An exception that reaches the event loop runs the program's orderly quit, once even when the
// quit meets the same fault, and events go on being delivered so the quit can finish.
TEST(ApplicationGardee, AnExceptionInAHandlerQuitsInOrderOnce) {
    auto* app = dynamic_cast<ApplicationGardee*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    auto avant = std::move(app->sur_exception);
    int quits = 0;
    app->sur_exception = [&] {
        ++quits;
        throw std::runtime_error("la sortie aussi");
    };
    Fautif fautif;
    Sage sage;
    QCoreApplication::postEvent(&fautif, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&fautif, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&sage, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fautif.recus, 2);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sage.recus, 1);
    app->sur_exception = std::move(avant);
}

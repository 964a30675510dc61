#include "app/application_gardee.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object: an exception that reaches the event loop in a test
    // is a failure of that test, as it would be an orderly quit in the program.
    veltora::ApplicationGardee app(argc, argv);
    app.sur_exception = [] { ADD_FAILURE() << "an exception reached the event loop"; };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

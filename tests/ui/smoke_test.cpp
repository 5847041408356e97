/*
 * Shows a plain widget to check that the test platform can display widgets at all.
 */
#include <gtest/gtest.h>
#include <QWidget>

TEST(UiSmoke, WidgetsWorkOffscreen) {
    QWidget w;
    w.resize(100, 50);
    w.show();
    EXPECT_TRUE(w.isVisible());
}

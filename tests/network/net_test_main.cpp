#include <gtest/gtest.h>

#include <QCoreApplication>

// The transport tests run Qt's event loop; the rest need none.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

#include "app/AppStartup.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QTest>

class TestCatalogueFlows : public QObject
{
    Q_OBJECT
};

QUORVEL_TEST_MAIN(TestCatalogueFlows)
#include "tst_catalogue_flows.moc"

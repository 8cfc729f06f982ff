// The registry of windows and the light stand-in of the main window that other
// subsystems test their windows against.
#include "foundation/FereastraPrincipala.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

TEST(RegistruFerestre, RegisterOpenRemoveAndListeners)
{
    FereastraPrincipalaSimpla f;
    int anunturi = 0;
    const int token = RegistruFerestre::Aboneaza([&] { ++anunturi; });
    EXPECT_FALSE(RegistruFerestre::Exista(QStringLiteral("frmTest")));
    EXPECT_FALSE(RegistruFerestre::Deschide(QStringLiteral("frmTest"), f, 0));

    int primit = -1;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTest"), [&](FereastraPrincipala &p, int x) {
        EXPECT_EQ(&p, &f);
        primit = x;
    });
    EXPECT_EQ(anunturi, 1);
    EXPECT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmTest")));
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmTest"), f, 3));
    EXPECT_EQ(primit, 3);

    RegistruFerestre::Sterge(QStringLiteral("frmTest"));
    EXPECT_EQ(anunturi, 2);
    // From here the count stays at 2, because the registration below no longer reaches the lambda,
    // which refers to a local.
    RegistruFerestre::Dezaboneaza(token);
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTest"), {});
    EXPECT_EQ(anunturi, 2);
    EXPECT_FALSE(RegistruFerestre::Exista(QStringLiteral("frmTest"))); // an empty opener opens nothing
    RegistruFerestre::Sterge(QStringLiteral("frmTest"));
}

TEST(RegistruFerestre, TheStandInIsCurrentWhileItLivesAndKeepsOneWindowPerName)
{
    EXPECT_EQ(FereastraPrincipalaCurenta(), nullptr);
    {
        FereastraPrincipalaSimpla f;
        EXPECT_EQ(FereastraPrincipalaCurenta(), &f);
        int creari = 0;
        auto fa = [&] {
            ++creari;
            return new QLabel(QStringLiteral("x"));
        };
        QWidget *a = f.ArataCopil(QStringLiteral("frmX"), fa);
        QWidget *b = f.ArataCopil(QStringLiteral("frmX"), fa);
        EXPECT_EQ(a, b);
        EXPECT_EQ(creari, 1);
        // The second call found frmX open, so it raised that window without running the factory.
        EXPECT_EQ(f.AduseInFata, 1);
        EXPECT_EQ(f.Copil(QStringLiteral("frmX")), a);
        a->close();
        // Closing only queues the deletion; with no event loop running, it must be delivered by
        // hand before frmX can be created afresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.Copil(QStringLiteral("frmX")), nullptr);
        f.ArataCopil(QStringLiteral("frmX"), fa);
        EXPECT_EQ(creari, 2);
        EXPECT_EQ(f.ArataCopil(QStringLiteral("frmY"), [] { return nullptr; }), nullptr);

        f.AfiseazaReceptie(2, 15);
        f.AfiseazaDesf(1, 0);
        ASSERT_EQ(f.ApeluriReceptie.size(), 1u);
        EXPECT_EQ(f.ApeluriReceptie[0].NrZile, 15);
        EXPECT_EQ(f.ApeluriDesf[0].Tip, 1);
    }
    EXPECT_EQ(FereastraPrincipalaCurenta(), nullptr);
}

// A date box clicked on its day takes the digits typed next, as one entered by Tab or
// the arrows does: "Creare receptie" (whose date lists the day's suppliers) and the
// fiscal history's "Data start" of the points list, each opened through the main
// window's command, the click and the keys sent as a clerk's.
#include "partners/FereastraIstoricFiscal.h"
#include "partners/frmPLucru.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/ListView.h"
#include "support/ClicText.h"
#include "support/FixturaFerestre.h"
#include "support/TastareGrid.h"
#include "ZiarPrimit.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiClic(2026, 3, 5);

class ClicData : public FixturaFerestre {
protected:
    ClicData()
    {
        // Issue 125 of Ziar received from Distrib on 05.03.2026.
        ScrieZiarPrimit(t, kZiClic, 50);
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, CodFiscal, J, Judet, "
                "Localitate, Adresa) VALUES (1, 'P1', 'Punct Unu', 1, 1, 4, 'RO1', 'J01/1/2001', 'Cluj', 'Dej', 'Str. Unu 1')");
    }
    static void Activa(QWidget &w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

TEST_F(ClicData, CreareReceptieTakesTheDateTypedAfterAClickOnItsDay)
{
    // Where the click lands in "dd.MM.yyyy": inside the day, before it, after it.
    for (const int dupa : {1, 0, 2}) {
        SCOPED_TRACE(dupa);
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            Activa(w);
            auto *data = w.findChild<Calendar *>(QStringLiteral("datData"));
            ASSERT_NE(data, nullptr);
            ASSERT_NE(data->Data(), kZiClic);
            ClicInData(data, dupa);
            ASSERT_EQ(QApplication::focusWidget(), data);
            TasteazaCaOm(&w, QStringLiteral("05032026"));
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            EXPECT_EQ(data->Data().toString(Qt::ISODate), kZiClic.toString(Qt::ISODate));
            // The day's supplier is offered.
            auto *furnizori = w.findChild<ComboMulti *>(QStringLiteral("cboFurnizor"));
            ASSERT_NE(furnizori, nullptr);
            ASSERT_EQ(furnizori->ListCount(), 1);
            EXPECT_EQ(VarText(furnizori->List(0, 1)), QStringLiteral("Distrib"));
            w.reject();
        });
        ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmNIR"), f, 2));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
}

TEST_F(ClicData, TheFiscalHistorysStartDateTakesTheDateTypedAfterAClickOnItsDay)
{
    bool vazut = false;
    d.ActiuniModale.push_back([&](QDialog &w) {
        vazut = true;
        Activa(w);
        auto *puncte = w.findChild<ListView *>(QStringLiteral("lvwPLucru"));
        ASSERT_NE(puncte, nullptr);
        ASSERT_EQ(puncte->Count(), 1);
        puncte->Select(0);
        emit puncte->ItemClick(0);
        auto *istoric = w.findChild<IstoricFiscal *>();
        ASSERT_NE(istoric, nullptr);
        QTest::mouseClick(istoric->cmdAdd2, Qt::LeftButton);
        ASSERT_TRUE(istoric->dtpDataStart->isEnabled());
        ClicInData(istoric->dtpDataStart->EditorData(), 1);
        TasteazaCaOm(&w, QStringLiteral("05032026"));
        istoric->dtpDataStop->SetChecked(false);
        QTest::mouseClick(istoric->cmdOK, Qt::LeftButton);
        EXPECT_EQ(d.TexteMesaje(), QStringList());
        EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT DataStart FROM PuncteLucru2 WHERE PunctID = 1"))),
                  kZiClic.toString(Qt::ISODate));
        w.reject();
    });
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPLucru"), f));
    EXPECT_TRUE(vazut);
}

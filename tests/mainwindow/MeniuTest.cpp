// The menu bar: every item in its place with its caption, hidden items hidden,
// commands of windows not built yet disabled until their window is registered,
// and the Creare / parameters each command hands over.
#include "MdiComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/mdiZarn.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// One expected menu entry. The strings point to literals, so nothing here owns memory. For a
// separator only the object name and the separator state are compared; its other fields are not
// read by the tree test.
struct Element {
    const char *nume;
    const char *text; // "-" for a separator
    bool ascuns;
    // Tested by its first character, so it must be an empty string and not null when no window is
    // involved.
    const char *fereastra; // window whose registration enables it; "" always enabled
};

// One expected top-level menu with its entries in display order; the tree test pairs them with the
// real actions by index, so their order is part of what is checked.
struct Meniu {
    const char *nume;
    const char *text;
    std::vector<Element> elemente;
};

// The expected menu bar, built at the first call and shared by reference afterwards. Adding,
// removing or moving a command in the main window means changing the same place here. The last
// action of the bar, which has no menu, is left out and checked separately.
const std::vector<Meniu> &Arbore()
{
    static const std::vector<Meniu> a = {
        {"mnuMeniu", "Date &initiale",
         {{"mnuDateFirma", "Datele firmei...", false, ""},
          {"mnuFurnizori", "Furnizori...", false, "frmFurnizori"},
          {"mnuTipPublicatie", "Tipuri de publicatii", true, ""},
          {"mnuPublic", "Publicatii...", false, "frmPublic"},
          {"mnuTrasee", "Trasee...", false, "frmTrasee"},
          {"mnuSoferi", "Conducatori auto (delegati) ...", false, "frmSoferi"},
          {"mnuIntocmit", "Intocmitori si mesaje pe avize ...", false, "frmIntocmit"},
          {"mnuVanzatori", "Vanzatori...", false, "frmVanzator"},
          {"mnuPLucru", "Puncte de lucru / Clienti...", false, "frmPLucru"},
          {"mnuCorectNr", "Corectare numere inainte de reture", false, "frmCorectNr"},
          {"mnuComision", "Definire Comisioane si Cote de retur...", false, "frmDefComis"},
          {"mnuPublicatii", "Vizualizare Publicatii ...", false, "frmPublicatii"},
          {"mnuPlajaActe", "Definire plaja acte...", true, ""},
          {"mnuOptiuni", "Optiuni...", false, "frmOptiuni"},
          {"mnuMeniu2", "-", false, ""},
          {"mnuArhivare", "Arhivare", false, "frmArhivare"},
          {"mnuExit", "&Terminare", false, ""}}},
        {"mnuDesfasuratoare", "&Desfasuratoare",
         {{"mnuAnteReceptie", "Creare Nota de Presa (AnteReceptie)...", false, "frmAnteReceptie"},
          {"mnuCreare", "Creare Desfasurator...", false, "frmDesfasurator"},
          {"mnuCorectare", "Corectare...", true, "frmDesfasurator"},
          {"mnuDesfNou", "Desfasurator gol...", true, "frmDesfasurator"},
          {"mnuTransfDate", "Transfer intre 2 date...", true, "frmTransferData"},
          {"mnuDelDesfas", "Stergere Desfasurator ...", true, ""}}},
        {"mnuReceptii", "R&eceptii",
         {{"mnuReceptie", "Creare Receptii...", false, "frmNIR"},
          {"mnuReceptCorect", "Corectare receptii...", false, "frmNIR"},
          {"mnuNIR", "Vizualizare NIR...", false, "frmNIR"},
          {"mnuNIR1", "-", false, ""},
          {"mnuListaNIR", "Lista NIR-uri...", false, "frmListaActe"}}},
        {"mnuIntrari", "&Comenzi",
         {{"mnuCommandFurn", "Comanda furnizori...", false, "frmComandFurn"},
          {"mnuComanda", "Comanda clienti...", false, "frmComenzi"},
          {"mnuComanda2", "Comanda2...", false, ""},
          {"mnuFacturiClienti", "Facturi de la clienti...", true, ""},
          {"mnuAdFactura", "Adaugare factura de la furnizor...", true, ""},
          {"mnuEditFactura", "Modificare factura de la furnizor...", true, ""}}},
        {"mnuActe", "&Livrari",
         {{"mnuAvize", "Avize...", false, "frmAvize3"},
          {"mnuListaLivrari", "Lista livrari...", false, "frmListaActe"},
          {"mnuGenFacturi", "Generare facturi...", false, "frmFacturiCl"},
          {"mnuFacturi", "Facturi Clienti...", false, "frmListaFacturiCl"}}},
        {"mnuIncasari", "I&ncasari",
         {{"mnuAdIncasari", "Incasari zilnice...", false, "frmIncasari"},
          {"mnuFisa", "Raport de gestiune lunara...", false, "frmFisa"},
          {"mnuIncasGen", "Centralizator incasari...", false, "frmTotal"},
          {"mnuIncPL", "Situatie Puncte de Lucru...", false, "frmTotal"},
          {"mnuIncClienti", "Situatie Clienti...", false, "frmTotal"}}},
        {"mnuRetur", "&Retur",
         {{"mnuCreareRetur", "Creare Retur...", false, "frmRetur"},
          {"mnuModifCreat", "Corectare Retur Creat...", false, ""},
          {"mnuModifRetur", "Operare Retur...", false, "frmReturOperare"},
          {"mnuListaRetur", "Lista Reture...", true, "frmListaActe"},
          {"mnuFacturiRetur", "Facturi/Avize de retur...", true, "frmAvizeRetur"},
          {"mnuFormRetur", "Formular de retur - matricial...", true, "frmAvizeRetur"},
          {"mnuGenFacturiRetur", "Generare Facturi...", false, "frmFacturiRetur"},
          {"mnuListaFacturiRetur", "Lista Facturi", false, "frmListaFacturiRetur"},
          {"mnuRetur2", "-", false, ""},
          {"mnuTransfer", "Transfer in Depozit...", false, "frmTransfer"},
          {"mnuDebifRetur", "DebifeazaReture...", false, ""},
          {"mnuRetur1", "-", false, ""},
          {"mnuReturFurn", "Generare retur furnizori...", false, "frmReturGenerare"},
          {"mnuCorectReturFurn", "Vizualizare retur furnizori...", false, "frmReturVizualizare"},
          {"mnuListaReturFurn", "Lista reture furnizori...", false, ""},
          {"mnuFactFurn", "Facturi furnizori...", false, ""}}},
        {"mnuPlati", "&Plati",
         {{"mnuPlatiFurnizori", "Plati zilnice...", false, "frmIncasari"},
          {"mnuFisaFurnizor", "Fisa Furnizori...", false, "frmFisa"},
          {"mnuPlatiGen", "Centralizator plati...", false, "frmTotal"},
          {"mnuPlatiFurn", "Situatie Furnizori...", false, "frmTotal"}}},
        {"mnuInventare", "Inventar", {{"mnuInventar", "Genereaza Inventar...", false, "frmInventar"}}},
        {"mnuRaport2", "Rapoarte",
         {{"mnuRapoarte", "Rapoarte...", false, "frmRapoarte2"},
          {"mnuRaport", "Raport1...", true, "frmRapoarte"},
          {"mnuMentenanta", "Mentenanta...", false, "frmInfo"}}},
        {"mnuWindow", "Ferestre",
         {{"mnuTile", "Cascada", false, ""}, {"mnuHorizontal", "Orizontal", false, ""}, {"mnuVertical", "Vertical", false, ""}}},
        {"mnuHelp", "Ajutor",
         {{"mnuContent", "Continut...", false, ""},
          {"mnuIndex", "Index...", false, ""},
          {"mnuH1", "-", false, ""},
          {"mnuAbout", "Despre...", false, ""}}},
    };
    return a;
}

// Distinct window names of the tree in order of first appearance. Commands can share a window:
// frmTotal stands behind five entries and is listed once, and entries with an empty name add
// nothing.
QStringList FerestreDinArbore()
{
    QStringList l;
    for (const Meniu &m : Arbore())
        for (const Element &e : m.elemente)
            if (*e.fereastra && !l.contains(QString::fromLatin1(e.fereastra))) l << QString::fromLatin1(e.fereastra);
    return l;
}

// Fixture for the menu tests. The window registry is static and outlives a test, so the openers a
// test puts there have to be taken out again.
class MdiMeniuri : public MdiFixture {
protected:
    // The company row is in place before a test body constructs mdiZarn.
    MdiMeniuri() { Firma(); }
    ~MdiMeniuri() override
    {
        // Some openers registered by the tests hold references to local variables of the test
        // body, which are gone by now. Names a test has already removed come through here a second
        // time, so Sterge has to accept a name without an entry.
        for (const QString &f : FerestreDinArbore()) RegistruFerestre::Sterge(f);
    }
};

} // namespace

// Walks the real menu bar and the expected tree side by side. The window is never shown: the
// states compared are those the constructor leaves behind.
TEST_F(MdiMeniuri, TheWholeTreeWithCaptionsHiddenItemsAndDisabledCommands)
{
    mdiZarn w;
    const QList<QAction *> bara = w.menuBar()->actions();
    // One more than the tree, for the command at the end of the bar. The sizes are asserted, not
    // just expected, because the loops below index both lists with the same counter.
    ASSERT_EQ(bara.size(), int(Arbore().size()) + 1);
    for (size_t i = 0; i < Arbore().size(); ++i) {
        const Meniu &m = Arbore()[i];
        // A bar action without a menu gives null here, and the assertion stops the test before the
        // pointer is used.
        QMenu *meniu = bara[int(i)]->menu();
        ASSERT_NE(meniu, nullptr) << m.nume;
        EXPECT_EQ(meniu->objectName(), QString::fromLatin1(m.nume));
        EXPECT_EQ(meniu->title(), QString::fromLatin1(m.text));
        // The help menu is the only one hidden as a whole; its entries are still marked visible in
        // the tree, because each action keeps a visibility of its own.
        EXPECT_EQ(bara[int(i)]->isVisible(), QString::fromLatin1(m.nume) != QStringLiteral("mnuHelp")) << m.nume;
        const QList<QAction *> elemente = meniu->actions();
        ASSERT_EQ(elemente.size(), int(m.elemente.size())) << m.nume;
        for (size_t j = 0; j < m.elemente.size(); ++j) {
            const Element &e = m.elemente[j];
            QAction *a = elemente[int(j)];
            EXPECT_EQ(a->objectName(), QString::fromLatin1(e.nume));
            // Separators carry an object name too, so the check above covers them, but caption,
            // visibility and enabling say nothing about them and are skipped.
            if (QString::fromLatin1(e.text) == QStringLiteral("-")) {
                EXPECT_TRUE(a->isSeparator()) << e.nume;
                continue;
            }
            EXPECT_EQ(a->text(), QString::fromLatin1(e.text)) << e.nume;
            EXPECT_EQ(a->isVisible(), !e.ascuns) << e.nume;
            // A hidden item is disabled as well, so that nothing can reach it; a command
            // whose window is not built yet stays disabled until the window is registered.
            const bool construita = !*e.fereastra || RegistruFerestre::Exista(QString::fromLatin1(e.fereastra));
            // Both conditions must hold. mnuTipPublicatie needs no window but is hidden, so it
            // must be disabled; mnuFurnizori is visible, so its state follows the registration of
            // frmFurnizori.
            EXPECT_EQ(a->isEnabled(), !e.ascuns && construita) << e.nume;
            // Keyboard access goes through the & letters of the captions; no entry may have a
            // shortcut of its own.
            EXPECT_TRUE(a->shortcut().isEmpty()) << e.nume;
        }
    }
    // The top-level command without items.
    QAction *terminare = bara.last();
    // The bar's last action is a command in its own right: it has its own object name, mnuExit2,
    // and the same caption as mnuExit in the first menu.
    EXPECT_EQ(terminare->objectName(), QStringLiteral("mnuExit2"));
    EXPECT_EQ(terminare->text(), QStringLiteral("&Terminare"));
    EXPECT_EQ(terminare->menu(), nullptr);
    EXPECT_TRUE(terminare->isEnabled());

    // The panel: hidden buttons; the sheet list's Add and Edit open the distribution
    // sheet, the receipt list's Edit the estimated receipt.
    EXPECT_TRUE(w.cmdAddNou->isHidden());
    // isHidden reports an explicit hide. With the window never shown, isVisible would be false for
    // these buttons in any case and would prove nothing.
    EXPECT_TRUE(w.cmdDelete->isHidden());
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    EXPECT_TRUE(w.cmdEditRecept->isEnabled());
    EXPECT_TRUE(w.cmdDeleteRecept->isEnabled());
}

// Replaces openers with recorders while the window exists, then checks three things: which
// commands are enabled, what Creare and parameter each one hands over, and that removing an entry
// disables its own command only. The actions follow the registry at once, without a new window.
TEST_F(MdiMeniuri, RegisteringAWindowEnablesEveryCommandThatOpensIt)
{
    mdiZarn w;
    // The monthly sheet stands for a window without an opener: the main window has
    // registered every window, so its opener is taken away here.
    RegistruFerestre::Sterge(QStringLiteral("frmFisa"));
    // Filled by the recorders in the order of the triggers, so the comparison at the end checks
    // the order as well.
    std::vector<std::pair<int, int>> apeluri; // Creare, parameter
    // The four returns commands open one window through entries of their own.
    for (const char *intrare : {"frmRetur", "frmReturOperare", "frmReturGenerare", "frmReturVizualizare"})
        RegistruFerestre::Inregistreaza(QString::fromLatin1(intrare), [&](FereastraPrincipala &f, int p) {
            // Creare is read at the moment of opening, which shows that the command sets it before
            // it calls the opener.
            apeluri.emplace_back(f.Creare, p);
        });
    // Three receipt commands share this one entry and can be told apart by the parameter alone.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmNIR"), [&](FereastraPrincipala &f, int p) {
        apeluri.emplace_back(f.Creare, p);
    });
    for (QAction *a : {w.mnuCreareRetur, w.mnuModifRetur, w.mnuReturFurn, w.mnuCorectReturFurn, w.mnuReceptie,
                       w.mnuReceptCorect, w.mnuNIR})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Disabled because its entry was removed above, after the window was built. The two list
    // commands below share frmListaActe, which is still registered.
    EXPECT_FALSE(w.mnuFisa->isEnabled());
    EXPECT_TRUE(w.mnuListaNIR->isEnabled());
    EXPECT_TRUE(w.mnuListaLivrari->isEnabled());

    // Zero is none of the values expected from the returns commands, so 1, 2, 11 and 12 can only
    // come from the commands themselves.
    w.Creare = 0;
    for (QAction *a : {w.mnuCreareRetur, w.mnuModifRetur, w.mnuReturFurn, w.mnuCorectReturFurn}) a->trigger();
    // The receipt commands must leave this value alone: 77 comes back three times, with parameters
    // 2, 3 and 1.
    w.Creare = 77;
    for (QAction *a : {w.mnuReceptie, w.mnuReceptCorect, w.mnuNIR}) a->trigger();
    const std::vector<std::pair<int, int>> asteptat = {{1, 0}, {2, 0}, {11, 0}, {12, 0}, {77, 2}, {77, 3}, {77, 1}};
    EXPECT_EQ(apeluri, asteptat);

    // mnuCreareRetur depends on this entry and goes off; mnuModifRetur has its own entry,
    // frmReturOperare, and stays on.
    RegistruFerestre::Sterge(QStringLiteral("frmRetur"));
    EXPECT_FALSE(w.mnuCreareRetur->isEnabled());
    EXPECT_TRUE(w.mnuModifRetur->isEnabled());
    RegistruFerestre::Sterge(QStringLiteral("frmReturGenerare"));
    EXPECT_FALSE(w.mnuReturFurn->isEnabled());
    EXPECT_TRUE(w.mnuCorectReturFurn->isEnabled());
    EXPECT_TRUE(w.mnuNIR->isEnabled());
}

// Table test of what each command hands to its window. Every case installs a recording opener,
// sets marker values, triggers the command and compares.
TEST_F(MdiMeniuri, CreareAndDateOfEachCommand)
{
    mdiZarn w;
    struct Caz {
        QAction *a;
        const char *fereastra;
        int creare; // -1: the command leaves Creare alone
        int parametru;
        // True when the command puts today into DataDeTransmis; otherwise the date set before the
        // trigger must come through unchanged.
        bool dataAzi;
    };
    // mnuFacturiRetur, mnuFormRetur and mnuListaRetur are hidden in the menu, yet trigger() from
    // code runs them, so their parameters are covered too.
    const Caz cazuri[] = {
        {w.mnuCommandFurn, "frmComandFurn", 3, 0, false}, {w.mnuComanda, "frmComenzi", 1, 0, false},
        {w.mnuAdIncasari, "frmIncasari", 1, 0, false},    {w.mnuPlatiFurnizori, "frmIncasari", 2, 0, false},
        {w.mnuFisa, "frmFisa", 1, 0, false},              {w.mnuFisaFurnizor, "frmFisa", 2, 0, false},
        {w.mnuIncasGen, "frmTotal", 1, 0, false},         {w.mnuPlatiGen, "frmTotal", 2, 0, false},
        {w.mnuIncPL, "frmTotal", 3, 0, false},            {w.mnuIncClienti, "frmTotal", 4, 0, false},
        {w.mnuPlatiFurn, "frmTotal", 5, 0, false},        {w.mnuAvize, "frmAvize3", -1, 0, true},
        {w.mnuFacturiRetur, "frmAvizeRetur", -1, 2, true}, {w.mnuFormRetur, "frmAvizeRetur", -1, 3, true},
        {w.mnuListaNIR, "frmListaActe", -1, 1, false},    {w.mnuListaLivrari, "frmListaActe", -1, 2, false},
        {w.mnuListaRetur, "frmListaActe", -1, 3, false},
    };
    for (const Caz &c : cazuri) {
        // No case expects -100. If the opener is not called, both numbers keep it, the date stays
        // null, and the comparisons fail.
        int creare = -100, parametru = -100;
        QDate data;
        RegistruFerestre::Inregistreaza(QString::fromLatin1(c.fereastra), [&](FereastraPrincipala &f, int p) {
            creare = f.Creare;
            parametru = p;
            data = f.DataDeTransmis;
        });
        // Markers to tell set from untouched: mnuCommandFurn must turn 99 into 3 and keep the year
        // 2001 date, while mnuAvize must keep 99 and replace the date with today.
        w.Creare = 99;
        w.DataDeTransmis = QDate(2001, 1, 1);
        c.a->trigger();
        EXPECT_EQ(creare, c.creare < 0 ? 99 : c.creare) << c.a->objectName().toStdString();
        EXPECT_EQ(parametru, c.parametru) << c.a->objectName().toStdString();
        EXPECT_EQ(data, c.dataAzi ? QDate::currentDate() : QDate(2001, 1, 1)) << c.a->objectName().toStdString();
        // The recorder refers to this iteration's variables, so it must be gone before they are.
        // Later cases with the same window register their own.
        RegistruFerestre::Sterge(QString::fromLatin1(c.fereastra));
    }
}

// These entries are enabled and have no window in the tree. Triggering them must show no message,
// open no modal window and not end the program.
TEST_F(MdiMeniuri, CommandsWithNothingBehindThemDoNothing)
{
    mdiZarn w;
    for (QAction *a : {w.mnuComanda2, w.mnuListaReturFurn, w.mnuFactFurn, w.mnuContent, w.mnuIndex}) {
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
    }
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_TRUE(d.FerestreModale.isEmpty());
    EXPECT_EQ(Terminari, 0);
}

// The same command is run with and without a support number. The number is read at each trigger,
// so changing the global between the two calls is enough.
TEST_F(MdiMeniuri, CorectareReturCreatNamesTheSupportTelephoneOrSaysThereIsNone)
{
    mdiZarn w;
    Globale::TelefonSuport = QStringLiteral("0722 000 111");
    w.mnuModifCreat->trigger();
    Globale::TelefonSuport.clear();
    w.mnuModifCreat->trigger();
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Sunati la 0722 000 111 pt aceasta functie!"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK);
    EXPECT_TRUE(d.Mesaje[1].Text.contains(QStringLiteral("nu este disponibila")));
    EXPECT_TRUE(d.Mesaje[1].Text.contains(QStringLiteral("telefon")));
    // Filling an empty number into the first sentence would leave two spaces between la and pt;
    // the second message must not be made that way.
    EXPECT_FALSE(d.Mesaje[1].Text.contains(QStringLiteral("Sunati la  pt")));
}

TEST_F(MdiMeniuri, AboutBoxBehindTheHiddenHelpMenu)
{
    mdiZarn w;
    // The action is queued before the trigger because the dialog is modal: its checks and clicks
    // have to happen while mnuAbout is still being handled. A failed assertion inside the lambda
    // leaves only the lambda, not the test.
    d.ActiuniModale.push_back([](QDialog &f) {
        EXPECT_EQ(f.objectName(), QStringLiteral("frmAbout"));
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("About ")));
        auto *versiune = f.findChild<QLabel *>(QStringLiteral("lblVersion"));
        ASSERT_NE(versiune, nullptr);
        EXPECT_TRUE(versiune->text().startsWith(QStringLiteral("Version ")));
        // Two dots mean three parts, as in Version 1.2.3.
        EXPECT_EQ(versiune->text().count(u'.'), 2);
        // Clicked before cmdOK, while the box is still in use; its message is checked after the
        // trigger returns.
        f.findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click();
        f.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    w.mnuAbout->trigger();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmAbout")});
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("System Information Is Unavailable At This Time"));
}

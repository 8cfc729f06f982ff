#pragma once
// The program's main window: the frame that holds the working windows, the menu
// bar that reaches every function, and the left panel with the recent estimated
// receipts, distribution sheets and return requests.
#include "foundation/FereastraPrincipala.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ListView;
class QAction;
class QCheckBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTabWidget;

class mdiZarn : public QMainWindow, public FereastraPrincipala {
    Q_OBJECT
public:
    // Loads the window: the caption from the firm's name (offering the company data
    // editor while those data are missing) and the three lists.
    explicit mdiZarn(QWidget *parent = nullptr);
    // The program's start builds the window in two steps: the menus alone (they need
    // neither the database nor the fonts), then the rest, once (Completeaza).
    enum class DoarMeniurile { Da };
    explicit mdiZarn(DoarMeniurile, QWidget *parent = nullptr);
    void Completeaza();
    ~mdiZarn() override;

    // FereastraPrincipala
    void AfiseazaReceptie(quint8 Tip, qint16 NrZile) override;
    void AfiseazaDesf(quint8 Tip, qint16 NrZile) override;
    void AfiseazaReture(quint8 Tip, qint16 NrZile) override;
    void SetTitlu(const QString &titlu) override;
    QString Titlu() const override;
    QWidget *Widget() override { return this; }
    QWidget *ArataCopil(const QString &nume, const std::function<QWidget *()> &creeaza) override;
    QWidget *Copil(const QString &nume) const override;

    // The caption from DateFirma; while the table is empty, offers the editor.
    void IncarcaDenumireFirma();

    // Before a new estimated receipt / a new sheet: the checks, the chooser, then
    // the window. The caller has set Creare.
    void AnteReceptieNoua();
    void DesfasuratorNou();

    // Panel commands.
    void cmdEditRecept_Click();
    void cmdDeleteRecept_Click();
    void cmdAdd_Click();
    void cmdAddNou_Click();
    void cmdEdit_Click();
    void chkDesfAll_Click();
    void lblFlag_Click();

    // Menu commands with an action of their own.
    void DebifeazaReture();
    void CorectareReturCreat();
    void Terminare();       // the top-level "&Terminare": asks, then ends at once
    void TerminareFaraIntrebare();
    void Cascada();
    void Orizontal();
    void Vertical();

    // The frame and the left panel (none until Completeaza).
    QMdiArea *mdiArea = nullptr;
    QWidget *picLeft = nullptr;
    QTabWidget *staMain = nullptr;
    ListView *lvwReceptii = nullptr;
    QPushButton *cmdEditRecept = nullptr;
    QPushButton *cmdDeleteRecept = nullptr;
    ListView *lvwDesfasuratoare = nullptr;
    ListView *lvwReture = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdAddNou = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QCheckBox *chkDesfAll = nullptr;
    QLabel *lblFlag = nullptr;

    // Menus.
    QMenu *mnuMeniu, *mnuDesfasuratoare, *mnuReceptii, *mnuIntrari, *mnuActe, *mnuIncasari, *mnuRetur, *mnuPlati,
        *mnuInventare, *mnuRaport2, *mnuWindow, *mnuHelp;
    // "Date &initiale"
    QAction *mnuDateFirma, *mnuFurnizori, *mnuTipPublicatie, *mnuPublic, *mnuTrasee, *mnuSoferi, *mnuIntocmit,
        *mnuVanzatori, *mnuPLucru, *mnuCorectNr, *mnuComision, *mnuPublicatii, *mnuPlajaActe, *mnuOptiuni, *mnuMeniu2,
        *mnuArhivare, *mnuExit;
    // "&Desfasuratoare"
    QAction *mnuAnteReceptie, *mnuCreare, *mnuCorectare, *mnuDesfNou, *mnuTransfDate, *mnuDelDesfas;
    // "R&eceptii"
    QAction *mnuReceptie, *mnuReceptCorect, *mnuNIR, *mnuNIR1, *mnuListaNIR;
    // "&Comenzi"
    QAction *mnuCommandFurn, *mnuComanda, *mnuComanda2, *mnuFacturiClienti, *mnuAdFactura, *mnuEditFactura;
    // "&Livrari"
    QAction *mnuAvize, *mnuListaLivrari, *mnuGenFacturi, *mnuFacturi;
    // "I&ncasari"
    QAction *mnuAdIncasari, *mnuFisa, *mnuIncasGen, *mnuIncPL, *mnuIncClienti;
    // "&Retur"
    QAction *mnuCreareRetur, *mnuModifCreat, *mnuModifRetur, *mnuListaRetur, *mnuFacturiRetur, *mnuFormRetur,
        *mnuGenFacturiRetur, *mnuListaFacturiRetur, *mnuRetur2, *mnuTransfer, *mnuDebifRetur, *mnuRetur1,
        *mnuReturFurn, *mnuCorectReturFurn, *mnuListaReturFurn, *mnuFactFurn;
    // "&Plati"
    QAction *mnuPlatiFurnizori, *mnuFisaFurnizor, *mnuPlatiGen, *mnuPlatiFurn;
    // "Inventar", "Rapoarte"
    QAction *mnuInventar, *mnuRapoarte, *mnuRaport, *mnuMentenanta;
    // "Ferestre"
    QAction *mnuTile, *mnuHorizontal, *mnuVertical;
    // "Ajutor"
    QAction *mnuContent, *mnuIndex, *mnuH1, *mnuAbout;
    // "&Terminare"
    QAction *mnuExit2;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void ConstruiestePanou();
    void ConstruiesteMeniuri();
    void ColoaneReceptie();
    void ColoaneDesf();
    void ColoaneReture();
    void ActualizeazaDisponibile();
    void ListaFerestre();

    QAction *Element(QMenu *meniu, const char *nume, const QString &text, std::function<void()> actiune,
                     bool ascuns = false);
    QAction *Separator(QMenu *meniu, const char *nume);
    // A command that opens a window of another subsystem: enabled once it is registered.
    QAction *Fereastra(QMenu *meniu, const char *nume, const QString &text, const QString &fereastra,
                       std::function<void()> inainte = {}, int parametru = 0, bool ascuns = false);
    void Deschide(const QString &fereastra, int parametru = 0);
    // Runs a command; a database error is shown instead of escaping the event loop.
    void Ruleaza(const std::function<void()> &comanda);
    // A panel list's rows read whole, or the error that stopped the reading.
    struct RanduriCitite;
    static RanduriCitite CitesteRanduri(const QString &sql, const QVariantList &parametri);
    void Umple(ListView *lista, RanduriCitite citite);
    static RanduriCitite CitesteReceptii(quint8 Tip, qint16 NrZile);
    static RanduriCitite CitesteDesf(quint8 Tip, qint16 NrZile);
    void UmpleReture();

    std::vector<std::pair<QObject *, QString>> m_legaturi; // command -> the window it needs
    std::vector<QAction *> m_listaFerestre;
    int m_abonare = 0;
    QString m_titlu;
};

// The program's start with its main window: the database opened and checked
// (PornireProgram), the window's menus built while the engine reads the file's schema
// on another thread, the rest of the window once the start holds, then `dupa` (the
// program shows it). False when the program must end; `principala` may then hold a
// window never shown.
bool PornesteCuFereastraPrincipala(std::unique_ptr<mdiZarn> &principala, const std::function<void()> &dupa = {});

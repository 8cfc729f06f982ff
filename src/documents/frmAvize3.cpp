#include "documents/frmAvize3.h"

#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "partners/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/ImprimantaText.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "platform/Tiparire.h"
#include "receiving/PlajaNrActe.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

const QString frmAvize3::NumeDocument = QStringLiteral("Name document");
const QString frmAvize3::MesajFaraImprimanta = QStringLiteral("Selectati o imprimanta din lista!");

namespace {

frmAvize3::Valori g_pastrate;

// Set by the OK step when it built a note in its pass (print-all reads it).
bool g_construit = false;

struct ApelantData : ApelantAvize {
    QDate Data;
    QDate DataDeTransmis() const override { return Data; }
};

DialogComun &DialogFisiere()
{
    static DialogComun local;
    FereastraPrincipala *p = FereastraPrincipalaCurenta();
    return p ? p->cdlFont : local;
}

QString FaraCR(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace

frmAvize3::Valori &frmAvize3::Pastrate() { return g_pastrate; }
void frmAvize3::ReseteazaPastrate() { g_pastrate = Valori{}; }

frmAvize3::frmAvize3(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAvize3"));
    setWindowTitle(QStringLiteral("Listare avize/facturi"));
    setModal(true);
    resize(1000, 640);

    mnuBar = new QMenuBar(this);
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    mnuBar->setNativeMenuBar(false);
    mnuFile = mnuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    auto actiune = [this](const QString &text, const QString &nume) {
        QAction *a = mnuFile->addAction(text);
        a->setObjectName(nume);
        return a;
    };
    mnuOpen = actiune(QStringLiteral("Open..."), QStringLiteral("mnuOpen"));
    mnuSave = actiune(QStringLiteral("Save..."), QStringLiteral("mnuSave"));
    mnuSetareImprimanta = actiune(QStringLiteral("Setare imprimanta..."), QStringLiteral("mnuSetareImprimanta"));
    mnuSetareFonturi = actiune(QStringLiteral("Setare fonturi..."), QStringLiteral("mnuSetareFonturi"));
    mnuSetareImprimanta->setVisible(false);
    mnuSetareFonturi->setVisible(false);
    mnuFile->addSeparator();
    mnuExit = actiune(QStringLiteral("E&xit"), QStringLiteral("mnuExit"));

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    auto *randuri = new QVBoxLayout(picSus);
    randuri->setContentsMargins(TwipsLaPixeli(90), TwipsLaPixeli(60), TwipsLaPixeli(90), TwipsLaPixeli(60));
    auto *sus = new QHBoxLayout;
    auto *jos = new QHBoxLayout;
    randuri->addLayout(sus);
    randuri->addLayout(jos);
    auto eticheta = [this](const QString &t) { return new QLabel(t, picSus); };
    auto lista = [this](const QString &nume, int latime) {
        auto *c = new QComboBox(picSus);
        c->setObjectName(nume);
        c->setEditable(false);
        c->setMinimumWidth(latime);
        return c;
    };
    auto buton = [this](const QString &text, const QString &nume) {
        auto *b = new QPushButton(text, picSus);
        b->setObjectName(nume);
        b->setAutoDefault(false);
        return b;
    };
    datAviz = new Calendar(picSus);
    datAviz->setObjectName(QStringLiteral("datAviz"));
    cboDesfasuratoare = lista(QStringLiteral("cboDesfasuratoare"), 160);
    cboPuncte = lista(QStringLiteral("cboPuncte"), 200);
    cmdOK = buton(QStringLiteral("&OK"), QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a afisa Avizul"));
    cmdAfisTot = buton(QStringLiteral("Afiseaza toate avizele"), QStringLiteral("cmdAfisTot"));
    cboPrinters = lista(QStringLiteral("cboPrinters"), 180);
    cmdPrint = buton(QStringLiteral("Tiparire"), QStringLiteral("cmdPrint"));
    cmdTiparAll = buton(QStringLiteral("Tipar Tot"), QStringLiteral("cmdTiparAll"));
    cmdPrintPag = buton(QStringLiteral("Pag"), QStringLiteral("cmdPrintPag"));
    cmdClose = buton(QStringLiteral("Iesire din Avize"), QStringLiteral("cmdClose"));

    // The choice of the note on the first row, printing on the second.
    sus->addWidget(eticheta(QStringLiteral("Data:")));
    sus->addWidget(datAviz);
    sus->addSpacing(TwipsLaPixeli(120));
    sus->addWidget(eticheta(QStringLiteral("Desfasurator:")));
    sus->addWidget(cboDesfasuratoare, 2);
    sus->addSpacing(TwipsLaPixeli(120));
    sus->addWidget(eticheta(QStringLiteral("Punct:")));
    sus->addWidget(cboPuncte, 3);
    sus->addWidget(cmdOK);
    sus->addStretch(1);
    jos->addWidget(cmdAfisTot);
    jos->addSpacing(TwipsLaPixeli(240));
    jos->addWidget(eticheta(QStringLiteral("Imprimanta:")));
    jos->addWidget(cboPrinters, 2);
    jos->addWidget(cmdPrint);
    jos->addWidget(cmdTiparAll);
    jos->addWidget(cmdPrintPag);
    jos->addWidget(cmdClose);
    jos->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{datAviz, cboDesfasuratoare, cboPuncte, cmdOK, cmdAfisTot, cboPrinters,
                                                       cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose})
        w->setFocusPolicy(Qt::StrongFocus);
    // Tab and Enter follow the screen: the first row, then the second. Enter leaves the
    // date and the lists and presses the button it reaches.
    OrdineTab({datAviz, cboDesfasuratoare, cboPuncte, cmdOK, cmdAfisTot, cboPrinters, cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose});
    for (QWidget *w : std::initializer_list<QWidget *>{datAviz, cboDesfasuratoare, cboPuncte, cboPrinters})
        EnterLaUrmatorul::Pe(w);
    for (QPushButton *b : {cmdOK, cmdAfisTot, cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose}) b->setAutoDefault(true);

    txtAct = new QPlainTextEdit(this);
    txtAct->setObjectName(QStringLiteral("txtAct"));
    txtAct->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Lucida Console"));
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    txtAct->setFont(font);
    QWidget::setTabOrder(cmdClose, txtAct);

    connect(datAviz, &Calendar::Change, this, &frmAvize3::datAviz_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmAvize3::cmdOK_Click);
    connect(cmdAfisTot, &QPushButton::clicked, this, &frmAvize3::cmdAfisTot_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAvize3::cmdPrint_Click);
    connect(cmdPrintPag, &QPushButton::clicked, this, &frmAvize3::cmdPrintPag_Click);
    connect(cmdTiparAll, &QPushButton::clicked, this, &frmAvize3::cmdTiparAll_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mnuExit, &QAction::triggered, this, &QDialog::close);
    connect(mnuOpen, &QAction::triggered, this, &frmAvize3::mnuOpen_Click);
    connect(mnuSave, &QAction::triggered, this, &frmAvize3::mnuSave_Click);
    Aseaza();
}

void frmAvize3::Arata(QWidget *parent, const QDate &data)
{
    ApelantData apelant;
    apelant.Data = data;
    frmAvize3 w(parent);
    w.f = &apelant;
    Dlg().ArataModal(w);
}

void frmAvize3::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_incarcat) {
        m_incarcat = true;
        Form_Load();
    }
}

void frmAvize3::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aseaza();
}

void frmAvize3::Aseaza()
{
    if (windowState() & Qt::WindowMinimized) return;
    const int meniu = mnuBar->sizeHint().height();
    const int sus = std::max(TwipsLaPixeli(1305), picSus->sizeHint().height());
    mnuBar->setGeometry(0, 0, width(), meniu);
    picSus->setGeometry(0, meniu, width(), sus);
    if (g_pastrate.Tiparire == 2) {
        txtAct->hide();
        return;
    }
    txtAct->setGeometry(TwipsLaPixeli(50), meniu + sus, std::max(0, width() - TwipsLaPixeli(100)),
                        std::max(0, height() - meniu - sus));
}

void frmAvize3::ArataEroare(const DbEroare &e)
{
    MsgBox(QString::number(e.Numar) + u' ' + e.Descriere + u' ' + e.Sursa, Mesaj::OK);
}

void frmAvize3::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    try {
        IncarcaListe();
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
    datAviz->SetData(f ? f->DataDeTransmis() : QDate::currentDate()); // raises Change: the date step runs
}

void frmAvize3::IncarcaListe()
{
    cboPuncte->clear();
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT PunctID, DenScurta, DenPunct FROM PuncteLucru WHERE Sters = 0 ORDER BY Ordonare, PunctID"));
    for (; !rs.Eof(); rs.MoveNext())
        cboPuncte->addItem(rs.Text(QStringLiteral("DenScurta")) + QStringLiteral(":   ") + rs.Text(QStringLiteral("DenPunct")),
                           rs.Long(QStringLiteral("PunctID")));
    cboPuncte->setCurrentIndex(cboPuncte->count() > 0 ? 0 : -1);
    cboPrinters->clear();
    cboPrinters->addItems(Tiparitor().Imprimante());
    cboPrinters->setCurrentIndex(-1);
}

void frmAvize3::datAviz_Change()
{
    g_pastrate.Data = datAviz->Data();
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT DesfasuratorID, Denumire, TipDesfID FROM Desfasuratoare WHERE Data = ? ORDER BY DesfasuratorID"),
            {g_pastrate.Data});
        if (rs.Eof()) {
            cmdOK_Click();
            cboDesfasuratoare->clear();
            return;
        }
        IncarcaDesfasuratoare(rs);
    } catch (const DbEroare &e) {
        ArataEroare(e);
        return;
    }
    cmdOK_Click();
}

void frmAvize3::IncarcaDesfasuratoare(Recordset &rs)
{
    BazaDate &bd = BazaDate::Curenta();
    cboDesfasuratoare->clear();
    int alege = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Long(QStringLiteral("DesfasuratorID"));
        // A type that is missing or withdrawn leaves its name out.
        const QString tip = VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE Sters = 0 AND TipDesfID = ?"),
                                              {rs.Field(QStringLiteral("TipDesfID"))}));
        if (id == g_pastrate.DesfasuratorID) alege = cboDesfasuratoare->count();
        cboDesfasuratoare->addItem(rs.Text(QStringLiteral("Denumire")) + QStringLiteral(" - ") + tip, id);
    }
    cboDesfasuratoare->setCurrentIndex(alege);
}

bool frmAvize3::CitestePunct(int index, AvizText::Punct &p, bool &listabil, int &tip)
{
    Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"),
                                                     {cboPuncte->itemData(index)});
    if (rs.Eof()) return false;
    p.PunctID = qint32(rs.Long(QStringLiteral("PunctID")));
    p.DenScurta = rs.Field(QStringLiteral("DenScurta"));
    p.DenPunct = rs.Field(QStringLiteral("DenPunct"));
    p.Adresa = rs.Field(QStringLiteral("Adresa"));
    p.CodFiscal = rs.Field(QStringLiteral("CodFiscal"));
    p.J = rs.Field(QStringLiteral("J"));
    p.IBAN = rs.Field(QStringLiteral("IBAN"));
    p.Banca = rs.Field(QStringLiteral("Banca"));
    listabil = rs.Bool(QStringLiteral("Listabil"));
    tip = int(rs.Long(QStringLiteral("Tip")));
    return true;
}

frmAvize3::Sablon frmAvize3::CitesteTipul(int tipPunct)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset tip = bd.OpenRecordset(QStringLiteral("SELECT Listabil, TipActID, MesajID FROM TipPuncte WHERE TipPunctID = ?"),
                                     {tipPunct});
    if (tip.Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("frmAvize3"));
    g_pastrate.TipListabil = tip.Bool(QStringLiteral("Listabil"));
    g_pastrate.MesajID = qint32(tip.Long(QStringLiteral("MesajID")));
    Sablon s;
    s.TipActID = qint32(tip.Long(QStringLiteral("TipActID")));
    const PlajaNrActe::Sablon act = PlajaNrActe::SablonTip(bd, s.TipActID);
    if (!act.Gasit) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("frmAvize3"));
    g_pastrate.Tiparire = quint8(act.Tiparire);
    s.AreFisier = !act.DenFisier.isEmpty();
    if (s.AreFisier) s.Cale = Cai::SubBD(act.DenFisier);
    return s;
}

namespace {
QString MesajFaraSablon(qint32 tipActID)
{
    return QStringLiteral("Nu e setat nici un act in tabela TipActe pt TipActID:") + QString::number(tipActID);
}
QString MesajSablonLipsa(const QString &cale)
{
    return QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!");
}
} // namespace

void frmAvize3::AfiseazaAviz(const AvizText::Punct &p, int tipPunct)
{
    const Sablon s = CitesteTipul(tipPunct);
    Aseaza();
    if (!s.AreFisier) {
        MsgBox(MesajFaraSablon(s.TipActID), Mesaj::OK);
        txtAct->clear();
        return;
    }
    if (!Fisiere::Exista(s.Cale)) {
        MsgBox(MesajSablonLipsa(s.Cale), Mesaj::OK, QStringLiteral("Facturare"));
        return;
    }
    const AvizText::Rezultat r = AvizText::CompleteazaAviz(BazaDate::Curenta(), Fisiere::CitesteText(s.Cale), g_pastrate.Data, p,
                                                           g_pastrate.DesfasuratorID, g_pastrate.MesajID, s.Cale);
    g_pastrate.FaraAct = !r.Produs;
    if (!r.Produs) {
        txtAct->clear();
        return;
    }
    g_construit = true;
    // The note is kept in acte/act.txt under the database folder and shown from there.
    const QString iesire = Cai::SubBD(QStringLiteral("acte/act.txt"));
    QDir().mkpath(QFileInfo(iesire).absolutePath());
    QString text;
    if (!Fisiere::ScrieText(iesire, r.Text) || !Fisiere::CitesteText(iesire, text)) {
        MsgBox(QStringLiteral("Fisierul ") + iesire + QStringLiteral(" nu a putut fi scris."), Mesaj::OK | Mesaj::Exclamation);
        text = r.Text;
    }
    txtAct->setPlainText(FaraCR(text));
}

void frmAvize3::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    if (cboPuncte->currentIndex() < 0 || cboDesfasuratoare->currentIndex() < 0) return;
    try {
        g_pastrate.DesfasuratorID = qint32(cboDesfasuratoare->currentData().toLongLong());
        g_pastrate.Data = datAviz->Data();
        AvizText::Punct p;
        bool listabil = false;
        int tip = 0;
        if (!CitestePunct(cboPuncte->currentIndex(), p, listabil, tip)) return;
        if (listabil) AfiseazaAviz(p, tip);
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
}

void frmAvize3::cmdAfisTot_Click()
{
    ClepsidraActiva clepsidra;
    QString tot;
    for (int i = 0; i < cboPuncte->count(); ++i) {
        // A point that fails is reported as OK reports it; the others go on.
        try {
            AvizText::Punct p;
            bool listabil = false;
            int tip = 0;
            if (!CitestePunct(i, p, listabil, tip) || !listabil) continue;
            const Sablon s = CitesteTipul(tip);
            if (!s.AreFisier) {
                MsgBox(MesajFaraSablon(s.TipActID), Mesaj::OK);
                continue;
            }
            if (!Fisiere::Exista(s.Cale)) {
                MsgBox(MesajSablonLipsa(s.Cale), Mesaj::OK, QStringLiteral("Facturare"));
                continue;
            }
            const AvizText::Rezultat r = AvizText::CompleteazaAviz(BazaDate::Curenta(), Fisiere::CitesteText(s.Cale), g_pastrate.Data,
                                                                   p, g_pastrate.DesfasuratorID, g_pastrate.MesajID, s.Cale);
            g_pastrate.FaraAct = !r.Produs;
            if (r.Produs) tot += r.Text;
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }
    Aseaza();
    txtAct->setPlainText(FaraCR(tot));
}

QString frmAvize3::TextAct() const
{
    QString t = FaraCR(txtAct->toPlainText());
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

QByteArray frmAvize3::CoduriImprimanta()
{
    return QByteArray("\x1b\x40\x1b\x0f\x0f", 5);
}

bool frmAvize3::TiparesteAct(const QByteArray &prefix)
{
    QString motiv;
    if (TiparesteOctetiLa(prefix + OctetiText(TextAct()), NumeDocument, cboPrinters->currentText(), &motiv)) return true;
    MsgBox(QStringLiteral("Avizul nu a fost tiparit.\n") + motiv, Mesaj::OK | Mesaj::Exclamation);
    return false;
}

void frmAvize3::cmdPrint_Click()
{
    if (cboPrinters->currentText().isEmpty()) {
        MsgBox(MesajFaraImprimanta, Mesaj::OK);
        cboPrinters->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Sigur vreti sa tipariti?"), Mesaj::YesNo) != Mesaj::RaspunsYes) return;
    if (g_pastrate.Tiparire != 1) return;
    ClepsidraActiva clepsidra;
    TiparesteAct(CoduriImprimanta());
}

void frmAvize3::cmdPrintPag_Click()
{
    // Page printers take the HTML documents; here "Pag" only explains itself.
    if (g_pastrate.Tiparire == 1)
        MsgBox(QStringLiteral("Tiparirea pe pagina are efect numai in cazul imprimantelor cu laser sau cu jet de cerneala"),
               Mesaj::OK);
}

void frmAvize3::cmdTiparAll_Click()
{
    bool anulat = false;
    const QString raspuns = Dlg().InputBox(QStringLiteral("Incep tiparirea cu Numar Punct:"), {}, QStringLiteral("1"), &anulat);
    if (anulat) return;
    const double start = RotunjestePar(ValoareNumerica(raspuns));
    if (!(start >= 1)) return;
    const QByteArray prefix = CoduriImprimanta();
    for (qint64 poz = qint64(std::min<double>(start, 1e9)); poz <= cboPuncte->count(); ++poz) {
        cboPuncte->setCurrentIndex(int(poz - 1));
        g_construit = false;
        cmdOK_Click();
        if (g_construit && g_pastrate.TipListabil && g_pastrate.Tiparire == 1) {
            if (!TiparesteAct(prefix)) return;   // a refused job ends the run
        }
        QCoreApplication::processEvents();
    }
}

void frmAvize3::mnuOpen_Click()
{
    DialogComun &d = DialogFisiere();
    d.Filter = QStringLiteral("Text (*.txt)");
    d.DialogTitle = QStringLiteral("Incarca aviz salvat in sesiunile anterioare...");
    if (!d.ShowOpen()) return;
    if (g_pastrate.Tiparire != 1) return;
    QString text;
    if (!Fisiere::CitesteText(d.FileName, text)) {
        MsgBox(QStringLiteral("Fisierul ") + d.FileName + QStringLiteral(" nu a putut fi citit."), Mesaj::OK);
        return;
    }
    txtAct->setPlainText(FaraCR(text));
}

void frmAvize3::mnuSave_Click()
{
    DialogComun &d = DialogFisiere();
    d.Filter = QStringLiteral("Text (*.txt)");
    d.DialogTitle = QStringLiteral("Salveaza aviz...");
    if (!d.ShowSave()) return;
    if (g_pastrate.Tiparire != 1) return;
    if (!Fisiere::ScrieText(d.FileName, TextAct()))
        MsgBox(QStringLiteral("Fisierul ") + d.FileName + QStringLiteral(" nu a putut fi scris."), Mesaj::OK);
}

// The user's side of the grid: moving the active cell (with the window's say),
// keys, mouse, the in-place editors (text, drop-down list, date) and tick cells.
#include "platform/Grid.h"
#include "platform/CasetaData.h"
#include "platform/Dialoguri.h"
#include "platform/TaiereText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <functional>

namespace {

// The drop-down editor asks the grid before its list opens, so the window can fill
// the list at that moment.
class EditorLista final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<bool()> InainteDeLista;

    void showPopup() override
    {
        QPointer<EditorLista> eu(this);
        if (InainteDeLista && !InainteDeLista()) return;
        if (eu) QComboBox::showPopup();
    }
};

const char *const ProprietateModificat = "zarnModificat";

const QString kCelulaNemodificabila = QStringLiteral("Aceasta celula nu se poate modifica.");
const QString kNiciOCelulaDupa =
    QStringLiteral("Nu mai urmeaza nici o celula de completat. Alegeti cu mouse-ul sau cu sagetile celula pe care vreti sa o modificati.");

// A cell as a message names it: "randul 7 (Ziar), coloana Pret"; the row's name only
// when it has one, the column's number when it has no caption.
QString TextCelula(int r, const QString &nume, int c, const QString &titlu)
{
    return QStringLiteral("randul ") + QString::number(r) + (nume.isEmpty() ? QString() : QStringLiteral(" (") + nume + u')') +
           QStringLiteral(", coloana ") + (titlu.isEmpty() ? QString::number(c) : titlu);
}

} // namespace

// Key codes as the program has always known them.
static int CodTastaProgram(const QKeyEvent *e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    return k;
}

// A key that only changes what the next key types (Shift, Ctrl, Alt and the locks).
static bool EsteTastaModificatoare(int k)
{
    switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
    }
}

bool Grid::editabila(int r, int c) const
{
    if (!inGrid(r, c) || r < 1 || c < 1 || EsteBlocata(r, c)) return false;
    const Selectie u = DomeniuUnit(r, c);
    return u.PrimulRand == r && u.PrimaColoana == c;
}

void Grid::anuntaEditari(const QVector<QPair<int, int>> &celule)
{
    marcheazaEditare(celule);
    viewport()->update();
    for (const auto &p : celule) emit CelulaSchimbata(p.first, p.second);
    if (!celule.isEmpty()) emit ContinutSchimbat();
    for (const auto &p : celule) emit DupaEditare(p.first, p.second);
}

// A value the user gave a cell: checked against the column's input rules; when it
// changes the cell, the change notifications follow; a pick from the list is
// reported whether or not it changed the text.
bool Grid::aplicaEditareUtilizator(int r, int c, const QString &text, int indexLista)
{
    if (!editabila(r, c)) return false;
    const auto v = normalizeazaIntrare(c, text);
    if (!v) return false;
    inainteDeScriere(r, c);
    Celula *cl = cel(r, c);
    const bool schimbat = !areText(*cl, *v);
    if (schimbat) {
        puneText(*cl, *v);
        marcheaza(cl);
        marcheazaEditare({{r, c}});
        viewport()->update();
        emit CelulaSchimbata(r, c);
        emit ContinutSchimbat();
    }
    if (indexLista >= 0) emit ElementAles(r, c, indexLista, DateElementLista(c, indexLista));
    if (schimbat) emit DupaEditare(r, c);
    return true;
}

// The user changed cells: when the active cell is among them, it has to be left
// (ParasesteCelula) before a command that does not move it runs.
void Grid::marcheazaEditare(const QVector<QPair<int, int>> &celule)
{
    for (const auto &p : celule)
        if (p.first == m_r && p.second == m_c) {
            m_editareNeparasita = true;
            actualizeazaPaza();
            return;
        }
}

bool Grid::TerminaEditarea()
{
    if (m_inTerminare) return false;
    m_inTerminare = true;
    if (m_editor && !comiteTastat()) {
        m_inTerminare = false;
        return false;
    }
    bool anuleaza = false;
    if (m_editareNeparasita && m_r > 0 && m_c > 0) {
        emit ParasesteCelula(m_r, m_c, m_r, m_c, anuleaza);
        if (!anuleaza) m_editareNeparasita = false;
    }
    m_inTerminare = false;
    actualizeazaPaza();
    viewport()->update();
    return !anuleaza;
}

// The application's events are watched only while an edit is open or not yet left.
void Grid::actualizeazaPaza()
{
    const bool trebuie = m_editor != nullptr || m_editareNeparasita;
    if (trebuie == m_pazaInstalata) return;
    m_pazaInstalata = trebuie;
    if (trebuie) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

// A command reaching the window while an edit is pending: a mouse press on another
// control of the grid's window (a button, a box, the menu bar), a shortcut while the
// window is active, the closing of a window that holds the grid. The edit is ended
// first; when the window refuses the value the event is swallowed (true).
bool Grid::comandaDinAfara(QObject *o, QEvent *e)
{
    const QEvent::Type tip = e->type();
    if (tip != QEvent::MouseButtonPress && tip != QEvent::MouseButtonDblClick && tip != QEvent::Shortcut
        && tip != QEvent::Close)
        return false;
    if ((!m_editor && !m_editareNeparasita) || m_inTerminare || m_inComitere) return false;
    if (tip == QEvent::Shortcut) {
        if (QApplication::activeWindow() != window()) return false;
    } else {
        if (!o->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(o);
        if (tip == QEvent::Close) {
            if (w != this && !w->isAncestorOf(this)) return false;
        } else if (w == this || isAncestorOf(w) || w->window() != window()) {
            return false;
        }
    }
    if (TerminaEditarea()) return false;
    if (tip == QEvent::Close) e->ignore();
    if (m_editor) m_editor->setFocus(Qt::OtherFocusReason);
    else setFocus(Qt::OtherFocusReason);
    return true;
}

// --- Moving ------------------------------------------------------------------------

int Grid::primaColoanaVizibila() const
{
    for (int c = 1; c < m_coloane; ++c)
        if (LatimeColoana(c) > 0) return c;
    return qMin(1, m_coloane - 1);
}

int Grid::ultimaColoanaVizibila() const
{
    for (int c = m_coloane - 1; c >= 1; --c)
        if (LatimeColoana(c) > 0) return c;
    return m_coloane - 1;
}

// One step from (r, c) in a direction, over hidden rows and columns and out of a
// merged range; with `rasuceste` the end of a row continues on the next row.
bool Grid::pas(int dr, int dc, bool rasuceste, int &r, int &c) const
{
    const int r0 = r, c0 = c;
    const Selectie u = DomeniuUnit(r, c);
    auto randVizibil = [this](int x) { return InaltimeRand(x) > 0; };
    auto colVizibila = [this](int x) { return LatimeColoana(x) > 0; };
    if (dc > 0) {
        int cc = u.UltimaColoana + 1;
        while (cc < m_coloane && !colVizibila(cc)) ++cc;
        if (cc < m_coloane) {
            c = cc;
        } else if (rasuceste) {
            int rr = u.UltimulRand + 1;
            while (rr < m_randuri && !randVizibil(rr)) ++rr;
            if (rr >= m_randuri) return false;
            r = rr;
            c = primaColoanaVizibila();
        } else {
            return false;
        }
    } else if (dc < 0) {
        int cc = u.PrimaColoana - 1;
        while (cc >= 1 && !colVizibila(cc)) --cc;
        if (cc >= 1) {
            c = cc;
        } else if (rasuceste) {
            int rr = u.PrimulRand - 1;
            while (rr >= 1 && !randVizibil(rr)) --rr;
            if (rr < 1) return false;
            r = rr;
            c = ultimaColoanaVizibila();
        } else {
            return false;
        }
    } else if (dr > 0) {
        int rr = u.UltimulRand + 1;
        while (rr < m_randuri && !randVizibil(rr)) ++rr;
        if (rr >= m_randuri) return false;
        r = rr;
    } else if (dr < 0) {
        int rr = u.PrimulRand - 1;
        while (rr >= 1 && !randVizibil(rr)) --rr;
        if (rr < 1) return false;
        r = rr;
    }
    const Selectie v = DomeniuUnit(r, c);
    r = qMax(1, v.PrimulRand);
    c = qMax(1, v.PrimaColoana);
    return r != r0 || c != c0;
}

// The user's move of the active cell: the window may refuse to let the cell or the
// row go. Returns false when refused (the active cell stays).
bool Grid::incearcaMutare(int r, int c)
{
    if (!inGrid(r, c) || r < 1 || c < 1) return false;
    const Selectie u = DomeniuUnit(r, c);
    r = qMax(1, u.PrimulRand);
    c = qMax(1, u.PrimaColoana);
    if (m_editor) comiteEditare();
    if (r == m_r && c == m_c) {
        m_enterLaCapat = false;
        m_sr = r;
        m_sc = c;
        viewport()->update();
        return true;
    }
    if (m_r > 0 && m_c > 0) {
        const int vr = m_r, vc = m_c;
        bool anuleaza = false;
        emit ParasesteCelula(vr, vc, r, c, anuleaza);
        if (anuleaza) {
            viewport()->update();
            return false;
        }
        if (r != vr) {
            emit ParasesteRand(vr, anuleaza);
            if (anuleaza) {
                viewport()->update();
                return false;
            }
        }
        if (!inGrid(r, c)) return false;
    }
    m_editareNeparasita = false;
    m_enterLaCapat = false;
    actualizeazaPaza();
    const int vechi = m_r;
    m_r = m_sr = r;
    m_c = m_sc = c;
    asiguraVizibil(r, c);
    viewport()->update();
    if (r != vechi) emit RandIntrat(r);
    return true;
}

// --- Editors -------------------------------------------------------------------------

void Grid::deschideEditor(const QString &textInitial, bool rapid, bool deschideLista)
{
    if (!editabila(m_r, m_c)) return;
    if (m_editor) comiteEditare();
    if (m_editor) return;  // a refused text still waits in its editor
    const Coloana &col = m_col[size_t(m_c)];
    if (col.tip == TipBifa) return;
    m_er = m_r;
    m_ec = m_c;
    m_editareRapida = rapid;
    m_indexAles = -1;
    m_textInitial = Text(m_r, m_c);
    // A number's editor (whole numbers, a checked column) takes every key: what is not a
    // number, or is longer than the column allows, is told when the edit ends, never cut.
    const int lungime = col.lungimeMax > 0 && !col.doarCifre && !col.verificare ? col.lungimeMax : 32767;

    QWidget *w = nullptr;
    if (col.tip == TipLista) {
        auto *cb = new EditorLista(viewport());
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->addItems(col.lista);
        cb->setCurrentIndex(-1);
        cb->setEditText(TaieInceput(textInitial, lungime));
        cb->lineEdit()->setMaxLength(lungime);
        LimitaSigura(cb->lineEdit());
        cb->InainteDeLista = [this, cb]() { return listaEditorSeDeschide(cb); };
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this](int i) { elementEditorAles(i); });
        cb->lineEdit()->installEventFilter(this);
        w = cb;
    } else if (col.tip == TipData && !rapid) {
        auto *de = new QDateEdit(viewport());
        de->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        CalendarInRomana(de);
        const auto d = normalizeazaIntrare(m_c, textInitial);
        const QDate data = d && !d->isEmpty() ? QDate::fromString(*d, QStringLiteral("dd.MM.yyyy")) : QDate::currentDate();
        de->setDate(data);
        de->setProperty(ProprietateModificat, false);
        connect(de, &QDateEdit::dateChanged, de, [de]() { de->setProperty(ProprietateModificat, true); });
        if (auto *le = de->findChild<QLineEdit *>()) le->installEventFilter(this);
        w = de;
    } else {
        auto *le = new QLineEdit(viewport());
        le->setFrame(false);
        le->setMaxLength(lungime);
        LimitaSigura(le);
        le->setText(TaieInceput(textInitial, lungime));
        if (!rapid) le->selectAll();
        w = le;
    }
    w->setFont(fontCelula(m_er, m_ec));
    w->installEventFilter(this);
    m_editor = w;
    actualizeazaPaza();
    pozitioneazaEditor();
    w->show();
    w->setFocus(Qt::OtherFocusReason);
    if (auto *le = qobject_cast<QLineEdit *>(w); le && rapid) le->end(false);
    if (deschideLista)
        if (auto *cb = qobject_cast<QComboBox *>(w)) cb->showPopup();
    viewport()->update();
}

QString Grid::textEditor() const
{
    if (auto *le = qobject_cast<QLineEdit *>(m_editor)) return le->text();
    if (auto *cb = qobject_cast<QComboBox *>(m_editor)) return cb->currentText();
    if (auto *de = qobject_cast<QDateEdit *>(m_editor))
        return de->property(ProprietateModificat).toBool() ? de->date().toString(QStringLiteral("dd.MM.yyyy")) : m_textInitial;
    return m_textInitial;
}

void Grid::pozitioneazaEditor()
{
    if (!m_editor) return;
    const QRect d = DreptunghiCelula(m_er, m_ec);
    if (d.isEmpty()) {
        m_editor->hide();
        return;
    }
    // Scrolled back into view, an editor that waits shows again.
    if (m_editor->isHidden()) m_editor->show();
    QRect g = d.adjusted(1, 1, -1, -1);
    if (qobject_cast<QComboBox *>(m_editor) || qobject_cast<QDateEdit *>(m_editor))
        g.setHeight(qMax(g.height(), m_editor->minimumSizeHint().height()));
    m_editor->setGeometry(g);
}

void Grid::inchideEditor()
{
    QWidget *w = m_editor;
    if (!w) return;
    m_editor = nullptr;
    w->removeEventFilter(this);
    for (QLineEdit *le : w->findChildren<QLineEdit *>()) le->removeEventFilter(this);
    const QWidget *f = QApplication::focusWidget();
    const bool aveaFocus = f && (f == w || w->isAncestorOf(f));
    w->hide();
    w->deleteLater();
    if (aveaFocus) setFocus(Qt::OtherFocusReason);
    actualizeazaPaza();
    viewport()->update();
}

void Grid::comiteEditare()
{
    if (!m_editor || m_inComitere) return;
    const QString text = textEditor();
    // A text the column's check refuses is never dropped by a commit that cannot ask
    // (a scroll, a copy, a print, a move from code): it waits in its editor, as after
    // Enter, for the clerk to correct it or give it up with Esc.
    if (text != m_textInitial && !motivRefuz(m_ec, text).isEmpty()) return;
    m_inComitere = true;
    const int index = m_indexAles;
    const int r = m_er, c = m_ec;
    inchideEditor();
    aplicaEditareUtilizator(r, c, text, index);
    m_inComitere = false;
}

bool Grid::comiteTastat(bool spune)
{
    if (!m_editor || m_inComitere) return true;
    const QString text = textEditor();
    // A text the column refuses (an amount that is not a number, a quantity that is not
    // a whole number) is neither taken nor lost: the clerk corrects it where it was typed.
    const QString motiv = text != m_textInitial ? motivRefuz(m_ec, text) : QString();
    if (!motiv.isEmpty()) {
        if (spune) {
            m_inComitere = true;
            MsgBox(QStringLiteral("Valoarea \"") + text + QStringLiteral("\" din ") + DenumireCelula(m_er, m_ec) +
                       u' ' + motiv + QStringLiteral(". Corectati-o (Esc renunta la ea)."),
                   Mesaj::OK | Mesaj::Exclamation);
            m_inComitere = false;
            if (m_editor) m_editor->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    comiteEditare();
    return true;
}

QString Grid::DenumireCelula(int r, int c) const
{
    if (m_numeCelula) {
        const QString nume = m_numeCelula(r, c);
        if (!nume.isEmpty()) return nume;
    }
    return TextCelula(r, QString(), c, inGrid(0, c) ? Text(0, c).trimmed() : QString());
}

void Grid::SetNumeCelula(int randTitluri, int coloanaNume)
{
    m_numeCelula = [this, randTitluri, coloanaNume](int r, int c) {
        return TextCelula(r, inGrid(r, coloanaNume) ? Text(r, coloanaNume).trimmed() : QString(), c,
                          inGrid(randTitluri, c) ? Text(randTitluri, c).trimmed() : QString());
    };
}

bool Grid::refuzaModificarea(int r, int c)
{
    if (!m_refuzModificare || !inGrid(r, c)) return false;
    const QString motiv = m_refuzModificare(r, c);
    if (motiv.isEmpty()) return false;
    MsgBox(motiv, Mesaj::OK | Mesaj::Critical);
    return true;
}

void Grid::anuleazaEditare() { inchideEditor(); }

bool Grid::listaEditorSeDeschide(QWidget *editor)
{
    const int r = m_er, c = m_ec;
    emit ListaSeDeschide(r, c);
    if (m_editor != editor) return false;
    auto *cb = static_cast<QComboBox *>(editor);
    const QString text = cb->currentText();
    cb->blockSignals(true);
    cb->clear();
    cb->addItems(m_col[size_t(c)].lista);
    cb->setCurrentIndex(int(m_col[size_t(c)].lista.indexOf(text)));
    cb->setEditText(text);
    cb->blockSignals(false);
    return true;
}

void Grid::elementEditorAles(int index)
{
    m_indexAles = index;
    comiteEditare();
}

void Grid::tastaDinEditor(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        anuleazaEditare();
        return;
    }
    if (!comiteTastat()) return;
    gestioneazaTasta(e);
}

bool Grid::eventFilter(QObject *o, QEvent *e)
{
    if (m_pazaInstalata && comandaDinAfara(o, e)) return true;
    if (!m_editor || !o->isWidgetType()) return QAbstractScrollArea::eventFilter(o, e);
    auto *w = static_cast<QWidget *>(o);
    if (w != m_editor && !m_editor->isAncestorOf(w)) return QAbstractScrollArea::eventFilter(o, e);
    const bool data = qobject_cast<QDateEdit *>(m_editor) != nullptr;
    if (e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const bool alt = ke->modifiers() & Qt::AltModifier;
        switch (ke->key()) {
        case Qt::Key_Escape:
            anuleazaEditare();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            tastaDinEditor(ke);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (alt || (data && !m_editareRapida)) return false;
            tastaDinEditor(ke);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!m_editareRapida || data) return false;
            tastaDinEditor(ke);
            return true;
        default:
            if (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F24 && ke->key() != Qt::Key_F4) {
                tastaDinEditor(ke);
                return true;
            }
            return false;
        }
    }
    if (e->type() == QEvent::FocusOut && !m_inComitere) {
        const auto *fe = static_cast<QFocusEvent *>(e);
        if (fe->reason() == Qt::PopupFocusReason) return false;
        const QWidget *f = QApplication::focusWidget();
        if (f && (f == m_editor || m_editor->isAncestorOf(f))) return false;
        // A refused text waits in its editor for the clerk's return.
        comiteTastat(false);
    }
    return QAbstractScrollArea::eventFilter(o, e);
}

// --- Keys ------------------------------------------------------------------------------

bool Grid::event(QEvent *e)
{
    // Tab and Shift+Tab move inside the grid instead of to the next control.
    if (e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void Grid::keyPressEvent(QKeyEvent *e)
{
    if (m_editor) {
        // A modifier pressed alone comes up from the editor, which has no use for it:
        // it belongs to the key typed next, so the edit goes on.
        if (EsteTastaModificatoare(e->key())) {
            e->accept();
            return;
        }
        tastaDinEditor(e);
        return;
    }
    gestioneazaTasta(e);
}

void Grid::gestioneazaTasta(QKeyEvent *e)
{
    int cod = CodTastaProgram(e);
    const Qt::KeyboardModifiers mod = e->modifiers();
    emit TastaApasata(cod, mod);
    if (cod == 0) return;
    if (m_randuri < 2 || m_coloane < 2 || m_r < 1 || m_c < 1) return;
    const bool shift = mod & Qt::ShiftModifier;
    const bool ctrl = mod & Qt::ControlModifier;
    const bool alt = mod & Qt::AltModifier;

    auto misca = [&](int dr, int dc, bool rasuceste, bool extinde) {
        if (extinde) {
            int r = m_sr, c = m_sc;
            if (pas(dr, dc, false, r, c)) {
                m_sr = r;
                m_sc = c;
                asiguraVizibil(r, c);
                viewport()->update();
            }
            return;
        }
        int r = m_r, c = m_c;
        if (pas(dr, dc, rasuceste, r, c)) incearcaMutare(r, c);
    };

    switch (e->key()) {
    case Qt::Key_Up:
        if (alt && Tip(m_c) == TipLista) {
            if (!refuzaModificarea(m_r, m_c)) deschideEditor(Text(m_r, m_c), false, true);
        } else {
            misca(-1, 0, false, shift);
        }
        return;
    case Qt::Key_Down:
        if (alt && Tip(m_c) == TipLista) {
            if (!refuzaModificarea(m_r, m_c)) deschideEditor(Text(m_r, m_c), false, true);
        } else {
            misca(1, 0, false, shift);
        }
        return;
    case Qt::Key_Left: misca(0, -1, false, shift); return;
    case Qt::Key_Right: misca(0, 1, false, shift); return;
    case Qt::Key_Tab: misca(0, shift ? -1 : 1, true, false); return;
    case Qt::Key_Backtab: misca(0, -1, true, false); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_enterInJos) {
            const int pasR = shift ? -1 : 1;
            for (int r = m_r + pasR; r >= 1 && r < m_randuri; r += pasR)
                if (InaltimeRand(r) > 0 && editabila(r, m_c)) {
                    incearcaMutare(r, m_c);
                    return;
                }
            // The column's last cell that takes typing: Enter stays, and what is typed
            // next does not replace the value just typed here.
            m_enterLaCapat = editabila(m_r, m_c);
            return;
        }
        {
            // On to the next cell that takes typing, over read-only and tick cells, so
            // that what is typed next is never refused by the cell Enter reached; where
            // none follows, to the next cell as Tab goes, and at the grid's end Enter
            // stays without letting the next key replace the value just typed.
            const int dc = shift ? -1 : 1;
            int r = m_r, c = m_c;
            while (pas(0, dc, true, r, c))
                if (editabila(r, c) && Tip(c) != TipBifa) {
                    incearcaMutare(r, c);
                    return;
                }
            r = m_r;
            c = m_c;
            if (!pas(0, dc, true, r, c)) {
                m_enterLaCapat = editabila(m_r, m_c);
                return;
            }
            misca(0, dc, true, false);
        }
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int n = qMax(1, verticalScrollBar()->pageStep());
        int r = m_r, c = m_c;
        for (int i = 0; i < n; ++i)
            if (!pas(e->key() == Qt::Key_PageDown ? 1 : -1, 0, false, r, c)) break;
        incearcaMutare(r, c);
        return;
    }
    case Qt::Key_Home: {
        int r = m_r;
        if (ctrl)
            for (r = 1; r < m_randuri - 1 && InaltimeRand(r) <= 0; ++r) {}
        incearcaMutare(r, primaColoanaVizibila());
        return;
    }
    case Qt::Key_End: {
        int r = m_r;
        if (ctrl)
            for (r = m_randuri - 1; r > 1 && InaltimeRand(r) <= 0; --r) {}
        incearcaMutare(r, ultimaColoanaVizibila());
        return;
    }
    case Qt::Key_Delete: stergeSelectia(); return;
    case Qt::Key_F4:
        if (Tip(m_c) == TipLista && !refuzaModificarea(m_r, m_c)) deschideEditor(Text(m_r, m_c), false, true);
        return;
    case Qt::Key_Space:
        if (Tip(m_c) == TipBifa) {
            comutaBifa(m_r, m_c);
            return;
        }
        break;
    default: break;
    }
    if (ctrl && !alt) {
        if (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert) Copiaza();
        else if (e->key() == Qt::Key_V) Lipeste();
        else if (e->key() == Qt::Key_A) SelecteazaDomeniu(1, 1, m_randuri - 1, m_coloane - 1);
        return;
    }
    if (shift && e->key() == Qt::Key_Insert) {
        Lipeste();
        return;
    }
    // A typed character starts editing the active cell with it.
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint() || alt) return;
    // A character typed into a cell that takes none is not lost without a word.
    if (!editabila(m_r, m_c)) {
        MsgBox(kCelulaNemodificabila, Mesaj::OK | Mesaj::Information);
        return;
    }
    // Nor one typed after an Enter that found no further cell: it would replace the
    // value typed last. The clerk chooses the cell to change (a click, an arrow).
    if (m_enterLaCapat) {
        MsgBox(kNiciOCelulaDupa, Mesaj::OK | Mesaj::Information);
        return;
    }
    if (refuzaModificarea(m_r, m_c)) return;
    if (Tip(m_c) == TipBifa) return;
    deschideEditor(t, true);
}

void Grid::stergeSelectia()
{
    const Selectie s = SelectieCurenta();
    QVector<QPair<int, int>> sterse;
    QString motivPastrat;
    for (int r = s.PrimulRand; r <= s.UltimulRand; ++r)
        for (int c = s.PrimaColoana; c <= s.UltimaColoana; ++c) {
            if (!editabila(r, c) || Text(r, c).isEmpty()) continue;
            // The cells the window keeps stay as they are; the first reason is told.
            if (m_refuzModificare) {
                const QString motiv = m_refuzModificare(r, c);
                if (!motiv.isEmpty()) {
                    if (motivPastrat.isEmpty()) motivPastrat = motiv;
                    continue;
                }
            }
            inainteDeScriere(r, c);
            puneText(*cel(r, c), QString());
            marcheaza(cel(r, c));
            sterse.push_back({r, c});
        }
    anuntaEditari(sterse);
    if (!motivPastrat.isEmpty()) MsgBox(motivPastrat, Mesaj::OK | Mesaj::Critical);
}

void Grid::comutaBifa(int r, int c)
{
    if (Tip(c) != TipBifa || !editabila(r, c) || refuzaModificarea(r, c)) return;
    aplicaEditareUtilizator(r, c, Text(r, c) == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
}

// --- Mouse -----------------------------------------------------------------------------

void Grid::mousePressEvent(QMouseEvent *e)
{
    if (m_editor && !comiteTastat()) return;
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) return;
    int r, c;
    if (!CelulaLa(e->position().toPoint(), r, c) || m_randuri < 2 || m_coloane < 2) return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (r == 0 && c == 0) {
        SelecteazaDomeniu(1, 1, m_randuri - 1, m_coloane - 1);
        return;
    }
    if (c == 0) {  // the row's number: the whole row
        if (shift) m_sr = r;
        else if (incearcaMutare(r, 1)) m_sr = r;
        else return;
        m_sc = m_coloane - 1;
        viewport()->update();
        return;
    }
    if (r == 0) {  // the column's heading: the whole column
        if (shift) m_sc = c;
        else if (incearcaMutare(1, c)) m_sc = c;
        else return;
        m_sr = m_randuri - 1;
        viewport()->update();
        return;
    }
    if (shift) {
        m_sr = r;
        m_sc = c;
        viewport()->update();
        return;
    }
    if (!incearcaMutare(r, c)) return;
    m_tragere = true;
    if (Tip(c) == TipBifa) comutaBifa(r, c);
}

void Grid::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_tragere || !(e->buttons() & Qt::LeftButton)) return;
    int r, c;
    if (!CelulaLa(e->position().toPoint(), r, c)) return;
    r = qMax(1, r);
    c = qMax(1, c);
    if (r != m_sr || c != m_sc) {
        m_sr = r;
        m_sc = c;
        viewport()->update();
    }
}

void Grid::mouseReleaseEvent(QMouseEvent *) { m_tragere = false; }

void Grid::mouseDoubleClickEvent(QMouseEvent *e)
{
    int r, c;
    if (e->button() != Qt::LeftButton || !CelulaLa(e->position().toPoint(), r, c)) return;
    if (r != m_r || c != m_c || Tip(c) == TipBifa) return;
    if (!editabila(r, c) || refuzaModificarea(r, c)) return;
    deschideEditor(Text(r, c), false, Tip(c) == TipLista);
}

// --- The user's actions by code --------------------------------------------------------

bool Grid::SimuleazaMutare(int r, int c) { return incearcaMutare(r, c); }

bool Grid::SimuleazaScriere(int r, int c, const QString &text)
{
    if (!incearcaMutare(r, c)) return false;
    if (m_r != r || m_c != c) return false;
    return aplicaEditareUtilizator(r, c, text);
}

bool Grid::SimuleazaAlegere(int r, int c, int index)
{
    if (!incearcaMutare(r, c) || m_r != r || m_c != c) return false;
    if (Tip(c) != TipLista || !editabila(r, c)) return false;
    emit ListaSeDeschide(r, c);
    if (m_r != r || m_c != c) return false;
    if (index < 0 || index >= m_col[size_t(c)].lista.size()) return false;
    return aplicaEditareUtilizator(r, c, m_col[size_t(c)].lista[index], index);
}

bool Grid::SimuleazaBifare(int r, int c)
{
    if (!incearcaMutare(r, c) || m_r != r || m_c != c) return false;
    if (Tip(c) != TipBifa || !editabila(r, c)) return false;
    comutaBifa(r, c);
    return true;
}

void Grid::SimuleazaTasta(int cheieQt, Qt::KeyboardModifiers mod, const QString &text)
{
    QKeyEvent ev(QEvent::KeyPress, cheieQt, mod, text);
    if (m_editor) {
        QWidget *tinta = m_editor;
        if (auto *cb = qobject_cast<QComboBox *>(m_editor); cb && cb->lineEdit()) tinta = cb->lineEdit();
        QApplication::sendEvent(tinta, &ev);
        return;
    }
    gestioneazaTasta(&ev);
}

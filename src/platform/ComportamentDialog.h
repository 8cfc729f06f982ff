#pragma once
// The keyboard and focus behaviour that the add/edit dialogs share, switched on
// once per dialog:
//   - a box that gets the focus turns pale cyan, RGB(192,255,255), and has its
//     whole text selected (also after a mouse click into it); it turns white
//     again when it loses the focus;
//   - Enter in a box moves to the next field as Tab does, and the Enter key
//     itself does nothing more (it does not press the default button);
//   - optionally the Down and Up arrows move to the next and previous field;
//   - numeric boxes take only the digits 0 to 9 and Backspace as typed keys
//     (a per-box switch, DoarCifre).
//   - a box's length limit cuts only whole characters (platform/TaiereText.h,
//     LimitaSigura); this stays when the behaviour is taken off again.
//
// Typical use, at the end of a dialog's constructor:
//     ComportamentDialog::Aplica(this);
//     ComportamentDialog::DoarCifre(txtText[1]);
// Variants:
//     ComportamentDialog::Aplica(this, OptiuniComportament::CuloareSiSelectie()); // no Enter moving
//     ComportamentDialog::Aplica(this, OptiuniComportament::FaraCuloare());       // boxes keep their look
//     ComportamentDialog::Exclude(txtAdresa);                                     // one box left out
// A dialog without the behaviour simply does not call Aplica.
#include <QColor>

class QLineEdit;
class QWidget;

struct OptiuniComportament {
    bool Coloreaza = true;      // pale cyan while focused, white after
    bool SelecteazaTot = true;  // whole text selected on getting the focus
    bool EnterUrmatorul = true; // Enter moves to the next field
    // With EnterUrmatorul: the Enter key is used up by the move. When false the key
    // also reaches the box after the focus moved (the box's own Enter handling and,
    // in a dialog with a default button, that button).
    bool InghiteEnter = true;
    bool Sageti = false;        // Down / Up move to the next / previous field
    bool SiCombo = false;       // Aplica: combo boxes get the behaviour too

    // The add/edit dialogs: all of the above except the arrows.
    static OptiuniComportament Standard() { return {}; }
    // Colour and selection only; Enter keeps its usual meaning (company data editor).
    static OptiuniComportament CuloareSiSelectie()
    {
        OptiuniComportament o;
        o.EnterUrmatorul = false;
        return o;
    }
    // Boxes keep their colour and selection; Enter moves on (driver dialog).
    static OptiuniComportament FaraCuloare()
    {
        OptiuniComportament o;
        o.Coloreaza = false;
        o.SelecteazaTot = false;
        return o;
    }
    // Selection and arrow navigation; Enter left to the default button.
    static OptiuniComportament SelectieSiSageti()
    {
        OptiuniComportament o;
        o.Coloreaza = false;
        o.EnterUrmatorul = false;
        o.Sageti = true;
        return o;
    }
};

class ComportamentDialog {
public:
    // The focus colour of a box.
    static QColor CuloareFocus() { return QColor(192, 255, 255); }
    static QColor CuloareNormala() { return QColor(255, 255, 255); }

    // Gives every text box of `dialog` (at any depth; not the editors inside spin
    // boxes, date boxes and combo boxes) the behaviour, and with SiCombo also the
    // combo boxes. Call it after the boxes exist; boxes added later take
    // AplicaControl. Calling it again replaces the options of the boxes it finds.
    static void Aplica(QWidget *dialog, const OptiuniComportament &optiuni = {});
    // One control, with its own options (text box, combo box, text editor, spin
    // box or any other control: what does not apply to it is skipped).
    static void AplicaControl(QWidget *control, const OptiuniComportament &optiuni = {});
    // Takes the behaviour off one control again (a DoarCifre filter stays).
    static void Exclude(QWidget *control);
    // Whether the control has the behaviour switched on.
    static bool Activ(QWidget *control);

    // Only the digits 0 to 9 and Backspace are taken as typed characters; every
    // other typed character (Ctrl+V and the other control characters included)
    // is dropped. Keys that type nothing (arrows, Delete, Home, End, Tab, Enter,
    // Esc) keep their meaning. Independent of Aplica.
    static void DoarCifre(QLineEdit *box, bool activ = true);
    static bool EsteDoarCifre(QLineEdit *box);
};

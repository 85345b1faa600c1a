#pragma once
// Named handles on the windows' numbered controls (Command1, Combo7, Text1, ...): a test says what it means,
// "the launcher's name box", and a renamed control breaks one line here instead of many tests. Each returns
// the control itself, never null once its window is built.
#include "app/Form1.h"
#include "app/Splash.h"
#include "content/ItemAdd.h"
#include "content/Options.h"
#include "editing/Inspector.h"
#include "editing/Palette.h"
#include "files/SaveAs.h"
#include "shell/About.h"
#include "shell/Disclaim.h"
#include "shell/FindDK2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace qm {

// The launcher.
inline QLabel* SizeLabel(Form1& w) {
    return &w.Label1;
}
inline QScrollBar* SizeBar(Form1& w) {
    return &w.HScroll1;
}
inline QLineEdit* NameBox(Form1& w) {
    return &w.Text1;
}
inline QPushButton* OptionsButton(Form1& w) {
    return &w.Command4;
}
inline QPushButton* CreateButton(Form1& w) {
    return &w.Command1;
}
inline QPushButton* LoadButton(Form1& w) {
    return &w.Command5;
}
inline QPushButton* DistributeButton(Form1& w) {
    return &w.Command6;
}
inline QPushButton* AboutButton(Form1& w) {
    return &w.Command2;
}
inline QPushButton* QuitButton(Form1& w) {
    return &w.Command3;
}

// The picture window.
inline QTimer* PictureTimer(Splash& w) {
    return &w.Timer1;
} // steps the loading pictures
inline QTimer* LauncherTimer(Splash& w) {
    return &w.Timer2;
} // opens the launcher

// Add Item: page 0 creatures, 1 doors, 2 traps, 3 magic items.
inline QFrame* ItemPage(const ItemAdd& w, int page) {
    return w.Picture1(page);
}
inline QListWidget* CreatureList(const ItemAdd& w) {
    return w.List1;
}
inline QComboBox* CreatureLevel(const ItemAdd& w) {
    return w.Combo1;
}
inline QComboBox* CreatureOwner(const ItemAdd& w) {
    return w.Combo2;
}
inline QLabel* DoorTitle(const ItemAdd& w) {
    return w.Label1;
}
inline QComboBox* DoorType(const ItemAdd& w) {
    return w.Combo3;
}
inline QComboBox* DoorOwner(const ItemAdd& w) {
    return w.Combo4;
}
inline QCheckBox* DoorLocked(const ItemAdd& w) {
    return w.Check1;
}
inline QLabel* TrapTitle(const ItemAdd& w) {
    return w.Label2;
}
inline QComboBox* TrapType(const ItemAdd& w) {
    return w.Combo5;
}
inline QComboBox* TrapOwner(const ItemAdd& w) {
    return w.Combo6;
}
inline QLabel* MagicTitle(const ItemAdd& w) {
    return w.Label3;
}
inline QComboBox* MagicItemList(const ItemAdd& w) {
    return w.Combo7;
}
inline QPushButton* AddButton(const ItemAdd& w) {
    return w.Command1;
}

// Level options: the name box and player 1..4's gold box.
inline QLineEdit* NameBox(const Options& w) {
    return w.Text1(0);
}
inline QLineEdit* GoldBox(const Options& w, int player) {
    return w.Text1(player);
}
inline QPushButton* OkButton(const Options& w) {
    return w.Command1;
}
inline QPushButton* CancelButton(const Options& w) {
    return w.Command2;
}

// The cell inspector.
inline QListWidget* CellThingList(const Inspector& w) {
    return w.List1;
}
inline QPushButton* AddButton(const Inspector& w) {
    return w.Command1;
}
inline QPushButton* RemoveButton(const Inspector& w) {
    return w.Command2;
}

// The palette: the owner list and the area holding the cells.
inline QComboBox* OwnerList(const Palette& w) {
    return w.Combo1;
}
inline QWidget* CellArea(const Palette& w) {
    return w.Picture1;
}

// Save and open.
inline QLabel* Prompt(const SaveAs& w) {
    return w.Label1;
}
inline QLineEdit* NameBox(const SaveAs& w) {
    return w.Text1;
}
inline QListWidget* MapList(const SaveAs& w) {
    return w.List1;
}
inline QPushButton* OkButton(const SaveAs& w) {
    return w.Command1;
}

// Credits.
inline QLabel* CreditLine(const About& w, int line) {
    return w.Label1(line);
}
inline QWidget* CreditPicture(const About& w) {
    return w.Picture1;
}
inline QPushButton* CloseButton(const About& w) {
    return w.Command1;
}
inline QTimer* ScrollTimer(const About& w) {
    return w.Timer1;
}

// The disclaimer.
inline QLabel* DisclaimerLabel(const Disclaim& w) {
    return w.Label1;
}
inline QPushButton* AcceptUnreadButton(const Disclaim& w) {
    return w.Command1;
}
inline QPushButton* AcceptReadButton(const Disclaim& w) {
    return w.Command2;
}
inline QPushButton* ExitButton(const Disclaim& w) {
    return w.Command3;
}
inline QLabel* EmptySpace(const Disclaim& w) {
    return w.Label2;
}
inline QTimer* SecondsTimer(const Disclaim& w) {
    return w.Timer1;
}

// The game folder.
inline QLabel* Prompt(const FindDK2& w) {
    return w.Label1;
}
inline QPushButton* OkButton(const FindDK2& w) {
    return w.Command1;
}
inline QPushButton* CancelButton(const FindDK2& w) {
    return w.Command2;
}

} // namespace qm

// The main window as both the player and its benchmark peer build it: the
// form of MainFormUnit.ui with the stored caption, menu texts, place and
// size, and a client area the engine can draw into. Only what the window is
// goes here: the player's tuning stays out, as the peer must not share it.
#pragma once

#include "ui_MainFormUnit.h"

class QMainWindow;

// Builds the form into the window; the menu's actions stay unconnected.
void SetUpMainWindow(QMainWindow& window, Ui::MainForm& ui);

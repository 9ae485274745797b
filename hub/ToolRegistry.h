#pragma once

class frmMain;

// Tells the hub which tool windows exist and how each is made; the hub makes one on first use.
void S_RegisterToolWindows(frmMain& hub);

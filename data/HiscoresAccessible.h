#pragma once
// The high-score window as assistive tools see it: its caption, then the
// table shown as a list named by the caption, one item a row ("1. Name 1234").
// The rows are painted, not widgets, so the list and its items are
// interfaces of their own.

// Teaches Qt's accessibility the window; the window calls it as it is made,
// and only the first call does anything.
void InstallHiscoresAccessibility();

class TFormHiscores;
// Tells assistive tools that the rows now show another table or other entries.
void AnnounceHiscoreRows(TFormHiscores* form);

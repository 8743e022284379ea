#pragma once
// The program's resources live in a static library; this makes sure they are
// registered before the first lookup.

void InitResources();

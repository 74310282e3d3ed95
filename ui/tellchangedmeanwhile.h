#pragma once

// Tells the operator that a change was not stored because someone else changed the same data
// since it was read (see changedmeanwhile.h).
void tellChangedMeanwhile();

// The description of the edited entry (the template or the selected record)
// at the top left of the list view: start, spacing, amplitude and the
// settings of its type, with their variation modes.
#pragma once

#include "model/entry.h"
#include "model/list_text.h"

constexpr int MaxDescriptionPieces = 9;

// The name a variation mode's text starts with ("Fixed", "Random", ...).
const char* VariationName(int mode);

// The pieces of the description, in the columns of DescriptionColumnId
// (app/list_columns.h), rows counted from the top of the window.
// Returns the number of pieces.
int ComposeDescription(const Entry* e, ListPiece pieces[MaxDescriptionPieces]);

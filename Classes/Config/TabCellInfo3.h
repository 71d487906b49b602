#pragma once

#include "Classes/Config/TabCellInfo.h"

// A row of the table list variant that shows its left picture across the top.
struct TabCellInfo3 : TabCellInfo {};

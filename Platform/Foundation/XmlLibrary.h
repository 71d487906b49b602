#pragma once

#include <libxml/parser.h>

namespace ns {

// libxml2 makes its globals on first use, and two threads that use it first at the same time each
// make them (one set is lost). Every user of the library includes this, so that they are made once,
// before main starts any thread.
inline const bool xmlLibraryReady = (xmlInitParser(), true);

}  // namespace ns

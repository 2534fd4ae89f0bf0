// MLLP as a module the command loads only when it sends over the network,
// so that a plain analysis never loads the network library. One entry point
// with a C name; the settings cross as the core's plain structure and the
// link comes back as the core's interface (built by the same compiler from
// the same headers), to be deleted by the command.
#include "core/lis/hl7_mllp.h"

extern "C" {

Q_DECL_EXPORT THl7Link* TavrixNewMllpLink(const THl7Settings* ASettings) {
  return ASettings ? NewMllpLink(*ASettings, nullptr) : nullptr;
}
}

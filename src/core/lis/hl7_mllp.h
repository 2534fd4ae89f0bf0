// MLLP over TCP: the link behind SendHl7OverMllp wherever the network
// library may be linked -- the window program and the tests, and the module
// the command loads when it sends over the network.
#pragma once

#include "core/lis/hl7_delivery.h"

// A new, unconnected link to ASettings.MllpHost:MllpPort.
THl7Link* NewMllpLink(const THl7Settings& ASettings, QString* AError);
// Makes it the link of SendHl7OverMllp.
void UseMllpLinks();

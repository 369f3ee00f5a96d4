// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context; each member adds its lines here as it lands, as in
// truck/members.cpp.
#include "racekit/members.h"

#include "state/shared_context.h"

void registerRacekitMembers() {}

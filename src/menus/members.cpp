// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "menus/members.h"

#include "menus/SelectCar.h"
#include "state/shared_context.h"

std::optional<std::string> SelectCar::selectedbike;

void registerMenusMembers() { sharedcontext::table().add("SelectCar.selectedbike", &SelectCar::selectedbike); }

/*
 * Ends the run on touching a tagged object, recording the reason before asking for the fail
 * screen.
 */
#include "truck/OverEnd.h"

#include "engine/physics/collision.h"
#include "engine/scene/engine.h"
#include "truck/fail_reason.h"

void OverEnd::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() != "end") return;
    failreason::name(failreason::overTheEnd);
    engine().scenes().open("levelfail");
}

/*
 * Records the game's service calls for tests instead of carrying them out. The four backends share
 * one TestServiceCalls, so their calls end up in a single sequence, and a test drives the advert
 * SDK through its script and advance().
 */
#include "engine/services/test_services.h"

#include "engine/core/log.h"

namespace cv {

void TestServiceCalls::add(std::string call) {
    Log::info("test service: " + call);
    calls_.push_back(std::move(call));
}

void TestAdverts::initialise(std::function<void()> onReady) {
    calls_->add("adverts.initialise");
    onReady_ = std::move(onReady);
    // Covers a readyAt that is already reached, such as 0: the callback then runs inside
    // initialise.
    advance(0);
}

bool TestAdverts::isLoaded() {
    calls_->add("adverts.isLoaded");
    return ready_ && script_.loaded;
}

void TestAdverts::show() {
    calls_->add("adverts.show");
    script_.loaded = false;  // a shown advert is used up
}

void TestAdverts::advance(double seconds) {
    time_ += seconds;
    // With readyAt 2 and steps of 0.5 the fourth step gets past this test. ready_ is set before
    // the callback, so the event fires once and the callback already sees isLoaded() answer by the
    // script.
    if (ready_ || !onReady_ || !script_.readyAt || time_ < *script_.readyAt) return;
    ready_ = true;
    calls_->add("adverts.ready");
    onReady_();
}

bool TestPlusOne::create(const std::string& url, int sizeCode, int annotationCode) {
    calls_->add("plusone.create " + url + " size " + std::to_string(sizeCode) + " annotation " +
                std::to_string(annotationCode));
    return true;
}

void TestPlusOne::setAnchor(Anchor anchor) {
    calls_->add("plusone.anchor " + std::to_string(static_cast<int>(anchor)));
}
void TestPlusOne::setGravity(int gravity) { calls_->add("plusone.gravity " + std::to_string(gravity)); }
void TestPlusOne::setPosition(int x, int y) {
    calls_->add("plusone.position " + std::to_string(x) + " " + std::to_string(y));
}

std::shared_ptr<TestServiceCalls> installTestServices(TestServiceScript script) {
    auto calls = std::make_shared<TestServiceCalls>();
    services::install({std::make_unique<TestAdverts>(script, calls), std::make_unique<TestPlusOne>(calls),
                       std::make_unique<TestAddressOpener>(calls), std::make_unique<TestPurchases>(calls)});
    return calls;
}

TestAdverts* installedTestAdverts() { return dynamic_cast<TestAdverts*>(&services::adverts()); }

}  // namespace cv

#pragma once
// Scriptable backends for tests: the advert SDK becomes ready at a chosen time (or never)
// with an advert loaded or not; nothing leaves the process. Every call is recorded in
// order and logged as "test service: CALL".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/services.h"

namespace cv {

struct TestServiceScript {
    std::optional<double> readyAt;  // seconds of run time at which the SDK reports ready
    bool loaded = false;            // an advert is loaded once the SDK is ready
};

class TestServiceCalls {
public:
    void add(std::string call);
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
};

class TestAdverts : public Adverts {
public:
    TestAdverts(TestServiceScript script, std::shared_ptr<TestServiceCalls> calls)
        : script_(script), calls_(std::move(calls)) {}

    void initialise(std::function<void()> onReady) override;
    void cache() override { calls_->add("adverts.cache"); }
    bool isLoaded() override;
    void show() override;
    // Run time goes on; the ready event comes in the call that reaches readyAt.
    void advance(double seconds);

private:
    TestServiceScript script_;
    std::shared_ptr<TestServiceCalls> calls_;
    std::function<void()> onReady_;
    double time_ = 0;
    bool ready_ = false;
};

class TestPlusOne : public PlusOne {
public:
    explicit TestPlusOne(std::shared_ptr<TestServiceCalls> calls) : calls_(std::move(calls)) {}
    [[nodiscard]] bool create(const std::string& url, int sizeCode, int annotationCode) override;
    void setAnchor(Anchor anchor) override;
    void setGravity(int gravity) override;
    void setPosition(int x, int y) override;
    void show() override { calls_->add("plusone.show"); }
    void hide() override { calls_->add("plusone.hide"); }
    void refresh() override { calls_->add("plusone.refresh"); }

private:
    std::shared_ptr<TestServiceCalls> calls_;
};

class TestAddressOpener : public AddressOpener {
public:
    explicit TestAddressOpener(std::shared_ptr<TestServiceCalls> calls) : calls_(std::move(calls)) {}
    void open(std::string_view address) override { calls_->add("open " + std::string(address)); }

private:
    std::shared_ptr<TestServiceCalls> calls_;
};

class TestPurchases : public Purchases {
public:
    explicit TestPurchases(std::shared_ptr<TestServiceCalls> calls) : calls_(std::move(calls)) {}
    void buy(std::string_view productId) override { calls_->add("buy " + std::string(productId)); }

private:
    std::shared_ptr<TestServiceCalls> calls_;
};

// Installs the four test backends, sharing one record of calls, which it returns.
std::shared_ptr<TestServiceCalls> installTestServices(TestServiceScript script);
// The installed advert SDK when it is the test one; null otherwise.
TestAdverts* installedTestAdverts();

}  // namespace cv

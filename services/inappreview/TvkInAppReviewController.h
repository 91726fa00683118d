#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "services/inappreview/TvkInAppReviewAdapterBase.h"

#include <functional>
#include <string>

namespace varnok {

// Wraps the store's review flow, counts how often the review was launched (across runs) and
// tells whether the game may still ask on its own.
class TvkInAppReviewController : public SingletonDDOL<TvkInAppReviewController> {
public:
    static constexpr const char* _showCountKey = "tvkInAppReviewControllerShowCountKey";

    engine::Event<const std::string&> Initialized;

    void Initialize();
    int TimesShown() const;
    void SetTimesShown(int value);
    bool CheckIfCanBeAutoAskedToReview() const { return TimesShown() < _maxTimesToAutoShow; }
    void RequestInAppReview();
    // Counts the launch, then asks the store.
    void StartInAppReview(std::function<void()> doAfterInAppReviewCompleted = nullptr);
    // Launches without the checks and without counting.
    void ForceStartInAppReview();

    TvkInAppReviewAdapterBase* Adapter() const { return _inAppReviewAdapter.Get(); }

    // Scene data.
    int _maxTimesToAutoShow = 1;

    std::string TypeName() const override { return "TvkInAppReviewController"; }

private:
    bool CheckIfInitialized() const;
    engine::Ref<TvkInAppReviewAdapterBase> _inAppReviewAdapter;
};

} // namespace varnok

#pragma once

namespace varnok {

// What every pooled object implements, on a component of its template.
class ITvkPoolable {
public:
    virtual ~ITvkPoolable() = default;
    // Once, right after the copy was made into its pool.
    virtual void DoOnInitialSpawnIntoPool() = 0;
    // Every time the object is given back.
    virtual void DoOnDisposeToPool() = 0;
};

} // namespace varnok

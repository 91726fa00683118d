#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "core/pool/TvkTemplatePoolOrders.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>

namespace varnok {

// Builds the template pools when it starts and adds a copy whenever a take finds a pool empty.
class TvkPoolController : public GameSystemBase<TvkPoolController> {
public:
    // The orders; read from the data file named by _ordersResource when that is set.
    TvkTemplatePoolOrders _templatePoolOrders;
    std::string _ordersResource;

    template <class T> T* TakeFromPoolByKey(const std::string& poolKey, engine::Object* parent, bool takeAsActive) {
        return TvkPoolForTemplates::TakeFromPoolByPoolKey<T>(poolKey, parent, takeAsActive);
    }
    template <class T> T* TakeFromPoolByType(engine::Object* parent, bool takeAsActive) {
        return TvkPoolForTemplates::TakeFromPoolOfType<T>(parent, takeAsActive);
    }
    template <class T> int GetCountOfUnitsInPoolOf() { return TvkPoolForTemplates::GetCountOfUnitsInPoolOf<T>(); }

    // Reads pool orders in their stored form; a bad file is an error naming it and the field.
    static TvkTemplatePoolOrders LoadOrders(const std::string& resourceName);

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    void AddCopy(const std::string& key, TvkPoolForTemplates::Queue& queue);
    void OnFillRequired(const std::string& key);

    engine::ScopedConnection _fillConnection;
};

} // namespace varnok

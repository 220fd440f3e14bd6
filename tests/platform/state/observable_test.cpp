#include "platform/state/observable.h"
#include "platform/state/registry.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using ferrowin::state::Observable;
using ferrowin::state::Registry;

TEST(Observable, SignalsOnlyOnRealChange)
{
    Observable<int> value(1);
    QSignalSpy spy(&value, &ferrowin::state::ObservableBase::changed);
    value.set(1);
    EXPECT_EQ(spy.count(), 0);
    value.set(2);
    value.set(2);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(value.get(), 2);
    value.replace(2);  // forced: lists without equality still redraw
    EXPECT_EQ(spy.count(), 2);
}

namespace {
class Thing : public QObject {};
}  // namespace

TEST(Registry, FindsByTypeAndForgetsDestroyedObjects)
{
    auto &registry = Registry::instance();
    EXPECT_EQ(registry.find<Thing>(), nullptr);
    EXPECT_THROW(registry.get<Thing>(), ferrowin::state::MissingDependency);
    {
        Thing first;
        registry.put(&first);
        EXPECT_EQ(registry.find<Thing>(), &first);
        Thing second;
        registry.put(&second);
        registry.remove(&first);  // an older instance leaving keeps the newer one
        EXPECT_EQ(registry.find<Thing>(), &second);
    }
    EXPECT_EQ(registry.find<Thing>(), nullptr);
}

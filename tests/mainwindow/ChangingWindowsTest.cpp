// The windows that change the card index while they stay open are built with the record of a
// change (DataChange::Recorder), so none of them can be made that records nothing.
#include "exchange/FormDatinfo.h"
#include "lists/FormStichliste.h"
#include "search/FormReplace.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <typename Window>
constexpr bool BuiltOnlyWithARecorder =
    !std::is_default_constructible_v<Window> && std::is_constructible_v<Window, DataChange::Recorder>;

static_assert(BuiltOnlyWithARecorder<FormDatinfo>);
static_assert(BuiltOnlyWithARecorder<FormStichliste>);
static_assert(BuiltOnlyWithARecorder<FormReplace>);
static_assert(BuiltOnlyWithARecorder<FormShowDubletten>);
static_assert(BuiltOnlyWithARecorder<FormShowTitles>);

}  // namespace

// The title kit for the story levels' headless scripts: each starts from a fresh store.
#pragma once

#include "tests/support/title/HeadlessTitleKit.h"

namespace storytest {

using titlekit::onScreen;
using HeadlessStoryTest = titlekit::HeadlessTitleTest;

} // namespace storytest

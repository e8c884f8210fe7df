#pragma once

// A failed toolkit assertion fails the running test instead of opening a dialog nobody closes.
void FailTestsOnWxAssert();

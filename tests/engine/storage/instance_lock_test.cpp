// One copy of the game per data directory: the lock is held while its
// holder lives, by another open in the same process too, and dropped by the
// operating system when the holder dies, however it dies.

#include "engine/storage/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

TEST(InstanceLock, HeldWhileItsHolderLivesAndFreeAfter) {
  testing_support::ScopedTempDir dir;
  EXPECT_FALSE(InstanceLock::IsHeld(dir.Path()));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / InstanceLock::kFileName)) << "asking creates nothing";
  {
    auto first = InstanceLock::Take(dir.Path(), nullptr);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->Locked()) << first->Why();
    EXPECT_TRUE(InstanceLock::IsHeld(dir.Path()));
    InstanceLock::Held held;
    EXPECT_FALSE(InstanceLock::Take(dir.Path(), &held).has_value()) << "a second launch finds it held";
    EXPECT_EQ(held.processId, static_cast<long>(::getpid()));
    EXPECT_TRUE(InstanceLock::IsHeld(dir.Path())) << "asking takes nothing away from the holder";
  }
  EXPECT_FALSE(InstanceLock::IsHeld(dir.Path()));
  EXPECT_TRUE(InstanceLock::Take(dir.Path(), nullptr).has_value()) << "free again once its holder is gone";
}

TEST(InstanceLock, AKilledHolderLeavesTheLockFree) {
  testing_support::ScopedTempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = InstanceLock::Take(dir.Path(), nullptr);
    const char answer = lock && lock->Locked() ? 'y' : 'n';
    [[maybe_unused]] auto written = ::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(answer, 'y');
  InstanceLock::Held held;
  EXPECT_FALSE(InstanceLock::Take(dir.Path(), &held).has_value());
  EXPECT_EQ(held.processId, static_cast<long>(child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  auto after = InstanceLock::Take(dir.Path(), nullptr);
  ASSERT_TRUE(after.has_value());
  EXPECT_TRUE(after->Locked());
}

TEST(InstanceLock, ASecondLaunchAsksTheHolderToComeForwardOnce) {
  testing_support::ScopedTempDir dir;
  auto lock = InstanceLock::Take(dir.Path(), nullptr);
  ASSERT_TRUE(lock.has_value());
  EXPECT_FALSE(lock->TakeForwardRequest()) << "its own process id is no request";
  // File times may be as coarse as a clock tick: wait one out.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  InstanceLock::AskToComeForward(dir.Path());
  EXPECT_TRUE(lock->TakeForwardRequest());
  EXPECT_FALSE(lock->TakeForwardRequest()) << "answered once";
}

}  // namespace
}  // namespace engine

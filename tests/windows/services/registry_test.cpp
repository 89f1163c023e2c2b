// Win32Registry against the real advapi32 under Wine, on the machine-wide Run key.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/registry_win32.h"
#include "tests/windows/code_page_names.h"
#include "tests/windows/key_write_lock.h"
#include "tests/windows/services/registry_value.h"

namespace {

using platform::RegistryError;
using platform::RootKey;
using platform::Win32Registry;
using velmora_test::InSystemCodePage;
using velmora_test::KeyWriteLock;
using velmora_test::readMachineStringW;
using velmora_test::readMachineValue;
using velmora_test::removeMachineKey;
using velmora_test::removeMachineValue;
using velmora_test::Wide;

const std::string kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kValueName = "IniciarPrograma";
// A key of our own for the cases that change keys, so the Run key keeps its settings.
const std::string kScratchKey = "Software\\VelmoraWindowsTests";

void FailTest(const std::string& what) {
  ADD_FAILURE() << what;
}

class Win32RegistryTest : public ::testing::Test {
 protected:
  // Cleaning before each test as well as after means a run that stopped halfway cannot leave a
  // value or key behind that decides the next test's outcome.
  void SetUp() override { cleanUp(); }
  void TearDown() override { cleanUp(); }

  // RegDeleteKeyA removes only keys without subkeys, so children are removed before their parents
  // and kScratchKey comes last; a key that is already missing just makes its call fail, and that
  // failure is ignored.
  static void cleanUp() {
    removeMachineValue(kRunKey, kValueName);
    removeMachineKey(kScratchKey + "\\Locked");
    removeMachineKey(kScratchKey + "\\Volatile\\Run");
    removeMachineKey(kScratchKey + "\\Volatile");
    removeMachineKey(kScratchKey + "\\Created\\Run");
    removeMachineKey(kScratchKey + "\\Created");
    removeMachineKey(kScratchKey);
  }

  // ASSERT_EQ here returns only from this helper, so the calling test keeps running; the test's
  // later expectations are what then report the failure. options chooses between a lasting key and
  // a volatile one.
  static void createKey(const std::string& keyPath, DWORD options) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, options,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << keyPath;
    RegCloseKey(key);
  }

  // gtest builds a new fixture for each test, so each test gets a fresh object under test.
  Win32Registry registry;
};

TEST_F(Win32RegistryTest, SetStringStoresTheDataAsRegSzWithItsTerminatingZero) {
  const std::string data = "\"C:\\Program Files\\Velmora Teste\\Velmora.exe\"";
  registry.setString(RootKey::LocalMachine, kRunKey, kValueName, data);

  const auto stored = readMachineValue(kRunKey, kValueName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, static_cast<unsigned long>(REG_SZ));
  // REG_SZ data is stored with its terminating zero, so the A query reads back one more byte than
  // was given; for example "x" comes back as the two bytes 'x' and 0.
  EXPECT_EQ(stored->bytes, data + '\0');
}

// The A calls read back the code page's bytes, the W calls the same text in UTF-16.
TEST_F(Win32RegistryTest, SetStringStoresTextBeyondAsciiInTheCodePage) {
  // Each name is used once as a value name and once, through Stem, inside the data, so both names
  // and data are checked beyond ASCII.
  for (const std::string& name : velmora_test::SpellableNames()) {
    SCOPED_TRACE(name);
    const std::string data = "\"C:\\" + velmora_test::Stem(name) + "\\Velmora.exe\"";
    // Values go under kScratchKey, which setString creates when it is missing, so the Run key gets
    // no names beyond ASCII.
    registry.setString(RootKey::LocalMachine, kScratchKey, name, data);

    // The A read needs the value name in the code page rather than in UTF-8, so the name is
    // converted first; the dereference relies on every spellable name converting.
    const auto stored = readMachineValue(kScratchKey, *InSystemCodePage(name));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, static_cast<unsigned long>(REG_SZ));
    EXPECT_EQ(stored->bytes, *InSystemCodePage(data) + '\0');
    // The W read widens both names from UTF-8 by itself, so a match shows that the code page bytes
    // stand for the intended text.
    EXPECT_EQ(readMachineStringW(kScratchKey, name), Wide(data));

    // Removing the value inside the loop shows that deleteValue takes the same names beyond ASCII,
    // and it leaves no value standing for the next name.
    registry.deleteValue(RootKey::LocalMachine, kScratchKey, name);
    EXPECT_FALSE(readMachineStringW(kScratchKey, name).has_value());
  }
}

// Storing "?" for the letter would register another program than the one asked for.
TEST_F(Win32RegistryTest, TextTheCodePageCannotCarryIsAFailure) {
  if (velmora_test::SystemCodePageIsUtf8()) {
    GTEST_SKIP() << "the UTF-8 code page carries every text";
  }
  const std::string unspellable = velmora_test::kUnspellableName;
  EXPECT_THROW(registry.setString(RootKey::LocalMachine, kRunKey, kValueName,
                                  "\"C:\\" + unspellable + "\\Velmora.exe\""),
               RegistryError);
  // The throw must come before anything is written, so no value is left behind.
  EXPECT_FALSE(readMachineValue(kRunKey, kValueName).has_value());
  // The value name, the key path and the data are each tried on their own, so each of the three
  // conversions must refuse text it cannot carry.
  EXPECT_THROW(registry.setString(RootKey::LocalMachine, kScratchKey, unspellable, "x"),
               RegistryError);
  EXPECT_THROW(
      registry.setString(RootKey::LocalMachine, kScratchKey + "\\" + unspellable, kValueName, "x"),
      RegistryError);
  EXPECT_THROW(registry.deleteValue(RootKey::LocalMachine, kScratchKey, unspellable),
               RegistryError);
  // cleanUp removed kScratchKey, so if it still cannot be opened, none of the failed calls above
  // created it.
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kScratchKey.c_str(), 0, KEY_READ, &key);
  if (opened == ERROR_SUCCESS) {
    RegCloseKey(key);
  }
  EXPECT_NE(opened, ERROR_SUCCESS) << "a failed store makes no key";
}

TEST_F(Win32RegistryTest, SetStringReplacesEarlierData) {
  registry.setString(RootKey::LocalMachine, kRunKey, kValueName, "\"C:\\velho\\Velmora.exe\"");
  // The second write must overwrite the first value rather than fail or add a second value.
  registry.setString(RootKey::LocalMachine, kRunKey, kValueName, "\"D:\\novo\\Velmora.exe\"");

  const auto stored = readMachineValue(kRunKey, kValueName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes, std::string("\"D:\\novo\\Velmora.exe\"") + '\0');
}

TEST_F(Win32RegistryTest, SetStringCreatesAMissingKey) {
  const std::string keyPath = kScratchKey + "\\Created\\Run";
  // Neither kScratchKey nor its Created subkey exists at this point, so setString must create both
  // levels of the path.
  registry.setString(RootKey::LocalMachine, keyPath, kValueName, "x");

  const auto stored = readMachineValue(keyPath, kValueName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes, std::string("x") + '\0');
}

TEST_F(Win32RegistryTest, DeleteValueRemovesTheValueAndLeavesTheKey) {
  registry.setString(RootKey::LocalMachine, kRunKey, kValueName, "\"C:\\Velmora.exe\"");
  registry.deleteValue(RootKey::LocalMachine, kRunKey, kValueName);

  EXPECT_FALSE(readMachineValue(kRunKey, kValueName).has_value());
  HKEY key = nullptr;
  // deleteValue removes only the value, so the Run key must still open.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(Win32RegistryTest, DeletingAnAbsentValueCountsAsDone) {
  ASSERT_FALSE(readMachineValue(kRunKey, kValueName).has_value());
  // The second call is made with both the value and any earlier deletion gone, so repeating the
  // delete must not throw either.
  EXPECT_NO_THROW(registry.deleteValue(RootKey::LocalMachine, kRunKey, kValueName));
  EXPECT_NO_THROW(registry.deleteValue(RootKey::LocalMachine, kRunKey, kValueName));
}

struct UnopenableKeyCase {
  const char* name;
  std::string keyPath;
  // Makes keyPath refuse to open for writing; the returned object undoes that when destroyed.
  std::function<std::shared_ptr<void>()> prepare;
};

TEST_F(Win32RegistryTest, KeysThatCannotBeOpenedForWritingThrow) {
  const UnopenableKeyCase cases[] = {
      {"write right denied, as for a user who is not an administrator", kScratchKey + "\\Locked",
       [] {
         // The key is created first so that the lock has a key to take the write right from.
         // make_shared<KeyWriteLock> converts to shared_ptr<void> with the right deleter, so the
         // lock is destroyed when the row's undo goes.
         createKey(kScratchKey + "\\Locked", REG_OPTION_NON_VOLATILE);
         return std::make_shared<KeyWriteLock>(kScratchKey + "\\Locked", FailTest);
       }},
      {"lasting key under a volatile one", kScratchKey + "\\Volatile\\Run",
       [] {
         // Windows refuses to create a non-volatile key under a volatile one, so creating the Run
         // subkey under it fails.
         createKey(kScratchKey + "\\Volatile", REG_OPTION_VOLATILE);
         return std::shared_ptr<void>();
       }},
      {"path starting with a backslash", "\\" + kRunKey, [] { return std::shared_ptr<void>(); }},
      {"key name longer than 255 characters", kScratchKey + "\\" + std::string(300, 'k'),
       [] { return std::shared_ptr<void>(); }},
  };
  for (const UnopenableKeyCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The undo object lives until the end of this iteration, so the lock is lifted before the next
    // row starts. Rows with nothing to undo hold an empty pointer.
    const std::shared_ptr<void> undo = row.prepare();
    EXPECT_THROW(registry.setString(RootKey::LocalMachine, row.keyPath, kValueName, "x"),
                 RegistryError);
    EXPECT_THROW(registry.deleteValue(RootKey::LocalMachine, row.keyPath, kValueName),
                 RegistryError);
    EXPECT_FALSE(readMachineValue(row.keyPath, kValueName).has_value());
  }
}

TEST_F(Win32RegistryTest, ADeniedKeyKeepsItsValue) {
  const std::string keyPath = kScratchKey + "\\Locked";
  registry.setString(RootKey::LocalMachine, keyPath, kValueName, "antes");
  {
    // The lock is held only inside this block, so the read below and TearDown's cleanup both run
    // with the write right back.
    const KeyWriteLock lock(keyPath, FailTest);
    EXPECT_THROW(registry.deleteValue(RootKey::LocalMachine, keyPath, kValueName), RegistryError);
  }
  const auto stored = readMachineValue(keyPath, kValueName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes, std::string("antes") + '\0');
}

}  // namespace

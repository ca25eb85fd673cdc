/*
 * Checks the order in which UserDataFolder picks the user data folder. A non-empty TAMLO_HOME
 * wins. Otherwise an absolute XDG_DATA_HOME is used with tamlo appended. Otherwise the folder is
 * .local/share/tamlo under HOME. EnvironmentValue sets or unsets a variable for one scope and
 * restores it afterwards, so each case starts from a known environment.
 */
#include "data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tamlo {
namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class EnvironmentValue {
public:
    // The old value is copied into old_ before any change, because setenv may invalidate the
    // pointer getenv returned; a null value unsets the variable.
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentValue()
    {
        // Restores the saved value, or unsets the variable when there was none, so a variable that
        // was absent ends up absent again.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted so that no two objects restore the same variable.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolder, OwnVariableThenXdgThenHome)
{
    struct Case {
        const char* tamloHome;
        const char* xdgDataHome;
        const char* expected;
    };
    // The cases show that an empty TAMLO_HOME counts as unset and that an empty or relative
    // XDG_DATA_HOME falls through to HOME.
    const Case cases[] = {
        {"/srv/tamlo", "/xdg", "/srv/tamlo"},
        {nullptr, "/xdg", "/xdg/tamlo"},
        {"", "/xdg", "/xdg/tamlo"},
        {nullptr, "", "/home/u/.local/share/tamlo"},
        {nullptr, "relative/xdg", "/home/u/.local/share/tamlo"},
        {nullptr, nullptr, "/home/u/.local/share/tamlo"},
    };
    // HOME is fixed for the whole test, so the fallback path is known in advance.
    EnvironmentValue home("HOME", "/home/u");
    for (const Case& c : cases) {
        // Created inside the loop so each case's values are undone at the end of its pass, before
        // the next case sets its own.
        EnvironmentValue own("TAMLO_HOME", c.tamloHome);
        EnvironmentValue xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(UserDataFolder(), std::filesystem::path(c.expected))
            << (c.tamloHome ? c.tamloHome : "-") << " " << (c.xdgDataHome ? c.xdgDataHome : "-");
    }
}

}  // namespace
}  // namespace tamlo

// The Android project's host activity can only be compiled where Android's SDK is; here its
// source is checked against what the glue binds: the class path the Gradle build gives the
// native build names the activity's source, and the source declares every static method the
// glue calls and every native it binds, with the signatures the glue looks them up by. A
// method missing or declared otherwise would only fall back silently on a phone.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "JniHost.h"
#include "NativeMethods.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Java type of one JNI type at `i`, moving `i` past it.
std::string javaType(const std::string& signature, std::size_t& i) {
    switch (signature[i++]) {
        case 'V':
            return "void";
        case 'Z':
            return "boolean";
        case 'I':
            return "int";
        case 'L': {
            const std::size_t end = signature.find(';', i);
            std::string type = signature.substr(i, end - i);
            i = end + 1;
            return type == "java/lang/String" ? "String" : type;
        }
        default:
            return "?";
    }
}

// A pattern of the Java declaration of `name` with the JNI `signature`:
// "public static [native] <result> name(<type> <parameter>, ...)".
std::string declaration(const std::string& name, const std::string& signature, bool native) {
    std::size_t i = 1;
    std::string parameters;
    while (signature[i] != ')') {
        if (!parameters.empty()) parameters += R"(\s*,\s*)";
        parameters += javaType(signature, i) + R"(\s+\w+)";
    }
    ++i;
    const std::string result = javaType(signature, i);
    return std::string(R"(public\s+static\s+(synchronized\s+)?)") + (native ? R"(native\s+)" : "") +
           result + R"(\s+)" + name + R"(\s*\(\s*)" + parameters + R"(\s*\))";
}

TEST(AndroidProject, TheActivityDeclaresEverythingTheGlueBinds) {
    const std::string gradle = readText(BJ_ANDROID_PROJECT_DIR "/app/build.gradle");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(gradle, found, std::regex(R"(-DBJ_JNI_ACTIVITY_CLASS=([\w/]+))")))
        << "the Gradle build gives the native build no activity class path";
    const std::string activityPath =
        BJ_ANDROID_PROJECT_DIR "/app/src/main/java/" + found[1].str() + ".java";
    const std::string activity = readText(activityPath);
    ASSERT_FALSE(activity.empty()) << activityPath;
    EXPECT_TRUE(std::regex_search(activity, std::regex(R"(extends\s+SDLActivity)")));

    for (const auto& method : jniglue::JniHost::kMethods) {
        EXPECT_TRUE(std::regex_search(
            activity, std::regex(declaration(method.name, method.signature, false))))
            << method.name << method.signature;
    }
    for (const auto& method : jniglue::kNativeMethods) {
        EXPECT_TRUE(std::regex_search(activity,
                                      std::regex(declaration(method.name, method.signature, true))))
            << method.name << method.signature;
    }
    for (const auto& method : {jniglue::JniPreferences::kGet, jniglue::JniPreferences::kSet}) {
        EXPECT_TRUE(std::regex_search(
            activity, std::regex(declaration(method.name, method.signature, false))))
            << method.name << method.signature;
    }
}

}  // namespace

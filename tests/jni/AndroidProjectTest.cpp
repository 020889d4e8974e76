// The Android project's host activity can only be compiled where Android's SDK is; here its
// source is checked against what the glue binds: the class path the Gradle build gives the
// native build names the activity's source, and the source declares every static method the
// glue calls and every native it binds, with the signatures the glue looks them up by. A
// method missing or declared otherwise would only fall back silently on a phone.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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

// The Java source's words, one space between each, with the punctuation of declarations as
// words of their own.
std::string words(const std::string& source) {
    std::string out;
    for (char c : source) {
        if (c == '(' || c == ')' || c == ',') {
            out += std::string(" ") + c + " ";
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            out += ' ';
        } else {
            out += c;
        }
    }
    std::string single;
    for (char c : out) {
        if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
    }
    return " " + single;
}

// Whether `source` (as words) declares "public static [synchronized|native] <result>
// name(<type> <parameter>, ...)" for the JNI `signature`.
bool declares(const std::string& source, const std::string& name, const std::string& signature,
              bool native) {
    std::size_t i = 1;
    std::string parameters;
    while (signature[i] != ')') {
        if (!parameters.empty()) parameters += ", ";
        parameters += javaType(signature, i) + " ";
    }
    ++i;
    const std::string result = javaType(signature, i);
    for (const std::string& modifier :
         {std::string(native ? "native " : ""), std::string(native ? "" : "synchronized ")}) {
        const std::string head = " public static " + modifier + result + " " + name + " ( ";
        for (std::size_t at = source.find(head); at != std::string::npos;
             at = source.find(head, at + 1)) {
            // Each parameter's type, then its name: the names are the activity's own.
            std::string found;
            std::size_t k = at + head.size();
            while (k < source.size() && source.compare(k, 2, ") ") != 0) {
                const std::size_t typeEnd = source.find(' ', k);
                found += source.substr(k, typeEnd - k) + " ";
                const std::size_t nameEnd = source.find(' ', typeEnd + 1);
                k = nameEnd + 1;
                if (source.compare(k, 2, ", ") == 0) {
                    found += ", ";
                    k += 2;
                }
            }
            if (found == parameters) return true;
        }
    }
    return false;
}

TEST(AndroidProject, TheActivityDeclaresEverythingTheGlueBinds) {
    const std::string gradle = readText(BJ_ANDROID_PROJECT_DIR "/app/build.gradle");
    const std::string option = "-DBJ_JNI_ACTIVITY_CLASS=";
    const std::size_t at = gradle.find(option);
    ASSERT_NE(at, std::string::npos) << "the Gradle build gives the native build no activity";
    const std::size_t begin = at + option.size();
    const std::string classPath = gradle.substr(begin, gradle.find('\'', begin) - begin);
    const std::string activityPath =
        BJ_ANDROID_PROJECT_DIR "/app/src/main/java/" + classPath + ".java";
    const std::string activity = words(readText(activityPath));
    ASSERT_NE(activity, " ") << activityPath;
    EXPECT_NE(activity.find(" extends SDLActivity "), std::string::npos);

    for (const auto& method : jniglue::JniHost::kMethods) {
        EXPECT_TRUE(declares(activity, method.name, method.signature, false))
            << method.name << method.signature;
    }
    for (const auto& method : jniglue::kNativeMethods) {
        EXPECT_TRUE(declares(activity, method.name, method.signature, true))
            << method.name << method.signature;
    }
    for (const auto& method : {jniglue::JniPreferences::kGet, jniglue::JniPreferences::kSet}) {
        EXPECT_TRUE(declares(activity, method.name, method.signature, false))
            << method.name << method.signature;
    }
}

}  // namespace

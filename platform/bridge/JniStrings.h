// Text across JNI without modified UTF-8: native strings are UTF-8, Java strings
// UTF-16, and we convert ourselves (NewString / GetStringChars) so that a stray
// byte or a character outside the basic plane can never upset the VM. Malformed
// UTF-8 becomes U+FFFD; a lone surrogate from Java becomes U+FFFD as well.
// Depends on the JDK's jni.h only. Every function deletes the references it makes.
#pragma once

#include <jni.h>

#include <string>

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// A new local reference to a Java string, or null (with the VM's exception cleared)
// when the VM is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The characters of `s` ("" for null); releases what it borrows.
std::string javaStringToUtf8(JNIEnv* env, jstring s);

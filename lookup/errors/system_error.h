// The system's own words for an error: the text after a failed file operation's message.

#pragma once

#include <string>

namespace ostrivel::lookup {

// The error the last failed system call of this thread reported, as the system numbers it.
int LastSystemError();

// Sets the error that LastSystemError gives, as a failed system call would.
void SetLastSystemError(int error);

// The system's description of an error, with trailing blanks, line breaks and periods removed, as
// it follows the file name in the open and create messages. UTF-8.
std::string SystemErrorText(int error);

// The error the system gives when a file is asked for and a folder stands under its name.
int FolderError();

}  // namespace ostrivel::lookup

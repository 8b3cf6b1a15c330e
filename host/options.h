// The host's command line: the installation it opens, as which user and company, the interface
// language, the modality of the bulletin window, the module's file and the headless run.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What a run asks for: Qt's platform depends on it.
enum class HostMode { Help, Headless, Windows };

struct HostOptions {
    QString dataDirectory;
    QString user = "ZELNA";
    int company = 1;
    int language = 1;  // 1 Portuguese, 2 Spanish, 3 English
    bool modal = true;
    QString moduleFile;      // by default beside the host, else in the build's module folder
    QString headlessFolder;  // not empty: run the main job headless, printing to PDF files there
};

// The command line (program name first) as read before any application object exists, Qt's own
// options among the host's: whether the parser refuses it, and what Qt's platform and the display
// depend on.
struct HostCommandLine {
    QString error;  // the parser's refusal, an unknown option or a missing value; empty when none
    HostMode mode = HostMode::Windows;  // whatever else may be wrong with the arguments
    QString platform;                   // Qt's platform that the -platform option names, if any
};
HostCommandLine readCommandLine(const QStringList& arguments);

// Reads the arguments of a headless or windows run; std::runtime_error for bad ones.
HostOptions parseHostOptions(const QStringList& arguments);

// Prints the help the application's arguments ask for, --help-all with Qt's own options, to
// standard output and ends the process, as Qt's parser does.
void printHostHelp(const QCoreApplication& application);

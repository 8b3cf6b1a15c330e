// The host's command line: the installation it opens, as which user and company, the interface
// language, the modality of the bulletin window, the module's file and the headless run.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What a run asks for, told before any application object exists: Qt's platform depends on it.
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

// The mode of the arguments (program name first), whatever else may be wrong with them.
HostMode hostModeOf(const QStringList& arguments);

// Reads the arguments of a headless or windows run; std::runtime_error for bad ones.
HostOptions parseHostOptions(const QStringList& arguments);

// Prints the help the application's arguments ask for, --help-all with Qt's own options, to
// standard output and ends the process, as Qt's parser does.
void printHostHelp(const QCoreApplication& application);

// The host's command line: the installation it opens, as which user and company, the interface
// language, the modality of the bulletin window, the module's file and the headless run.
#pragma once

#include <QString>
#include <QStringList>

struct HostOptions {
    QString dataDirectory;
    QString user = "ZELNA";
    int company = 1;
    int language = 1;  // 1 Portuguese, 2 Spanish, 3 English
    bool modal = true;
    QString moduleFile;      // by default beside the host, else in the build's module folder
    QString headlessFolder;  // not empty: run the main job headless, printing to PDF files there
    QString help;            // not empty: --help was asked for, and this is the text to print
};

// Reads the arguments (program name first); std::runtime_error with the usage for bad ones. With
// --help only the help text is set.
HostOptions parseHostOptions(const QStringList& arguments);

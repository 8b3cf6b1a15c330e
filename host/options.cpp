// The host's command line.
#include "host/options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <stdexcept>

namespace {

int number(const QCommandLineParser& parser, const QString& name, int low, int high) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw std::runtime_error(QStringLiteral("--%1 must be a whole number from %2 to %3")
                                     .arg(name)
                                     .arg(low)
                                     .arg(high)
                                     .toStdString());
    return value;
}

// The module beside the host's executable; otherwise the one of the build the host comes from.
QString defaultModuleFile() {
    const QString beside = QCoreApplication::applicationDirPath() + "/libboletimabate.so";
    return QFileInfo::exists(beside) ? beside
                                     : QStringLiteral(ZELNA_MODULE_FOLDER "/libboletimabate.so");
}

}  // namespace

HostOptions parseHostOptions(const QStringList& arguments) {
    HostOptions options;
    options.moduleFile = defaultModuleFile();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Opens an installation and the slaughter bulletin module on it.");
    parser.addPositionalArgument("data-directory", "The installation's data directory.");
    parser.addOptions({
        {"user", "The server user of the session.", "user", options.user},
        {"company", "The session's company.", "code", QString::number(options.company)},
        {"language", "1 Portuguese, 2 Spanish, 3 English.", "number",
         QString::number(options.language)},
        {"non-modal", "Opens the bulletin window without modality."},
        {"module", "The module library's file.", "file", options.moduleFile},
        {"headless", "Runs the main job headless and prints to PDF files in the folder.", "folder"},
    });
    parser.addHelpOption();
    if (!parser.parse(arguments))
        throw std::runtime_error(parser.errorText().toStdString() + "\n" +
                                 parser.helpText().toStdString());
    if (parser.isSet("help")) {
        options.help = parser.helpText();
        return options;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw std::runtime_error("one data directory is needed\n" +
                                 parser.helpText().toStdString());
    options.dataDirectory = positional.front();
    options.user = parser.value("user").trimmed().toUpper();
    if (options.user.isEmpty())
        throw std::runtime_error("--user must not be empty");
    options.company = number(parser, "company", 1, 9999);
    options.language = number(parser, "language", 1, 3);
    options.modal = !parser.isSet("non-modal");
    options.moduleFile = parser.value("module");
    options.headlessFolder = parser.value("headless");
    return options;
}

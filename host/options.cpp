// The host's command line.
#include "host/options.h"

#include <QCommandLineParser>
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

// The host's options, the module's default file shown in the help.
void describeOptions(QCommandLineParser& parser, const HostOptions& defaults) {
    parser.setApplicationDescription(
        "Opens an installation and the slaughter bulletin module on it.");
    parser.addPositionalArgument("data-directory", "The installation's data directory.");
    parser.addOptions({
        {"user", "The server user of the session.", "user", defaults.user},
        {"company", "The session's company.", "code", QString::number(defaults.company)},
        {"language", "1 Portuguese, 2 Spanish, 3 English.", "number",
         QString::number(defaults.language)},
        {"non-modal", "Opens the bulletin window without modality."},
        {"module", "The module library's file.", "file", defaults.moduleFile},
        {"headless", "Runs the main job headless and prints to PDF files in the folder.", "folder"},
    });
    parser.addHelpOption();
}

// The value of an option, which must not be blank.
QString given(const QCommandLineParser& parser, const QString& name, const char* refusal) {
    QString value = parser.value(name);
    if (value.trimmed().isEmpty())
        throw std::runtime_error(refusal);
    return value;
}

}  // namespace

HostMode hostModeOf(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser, {});
    // Bad arguments are refused later, by parseHostOptions; the options read so far hold.
    parser.parse(arguments);
    if (parser.isSet("help") || parser.isSet("help-all"))
        return HostMode::Help;
    return parser.isSet("headless") ? HostMode::Headless : HostMode::Windows;
}

HostOptions parseHostOptions(const QStringList& arguments) {
    HostOptions options;
    options.moduleFile = defaultModuleFile();
    QCommandLineParser parser;
    describeOptions(parser, options);
    if (!parser.parse(arguments))
        throw std::runtime_error(parser.errorText().toStdString() + "\n" +
                                 parser.helpText().toStdString());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw std::runtime_error("one data directory is needed\n" +
                                 parser.helpText().toStdString());
    options.dataDirectory = positional.front();
    options.user = given(parser, "user", "--user must not be empty").trimmed().toUpper();
    options.company = number(parser, "company", 1, 9999);
    options.language = number(parser, "language", 1, 3);
    options.modal = !parser.isSet("non-modal");
    options.moduleFile = given(parser, "module", "no module file given");
    if (parser.isSet("headless"))
        options.headlessFolder =
            given(parser, "headless", "--headless needs the folder to print into");
    return options;
}

void printHostHelp(const QCoreApplication& application) {
    HostOptions defaults;
    defaults.moduleFile = defaultModuleFile();
    QCommandLineParser parser;
    describeOptions(parser, defaults);
    parser.process(application);
}

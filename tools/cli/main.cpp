// quarrymark-cli: checks, describes, draws and compiles Quarrymark text maps without opening the editor, for
// level makers who keep their maps in folders and version control. Run with --help for the commands.
#include "Cli.h"

#include "os/Program.h"

#include <iostream>

using namespace qm::cli;

namespace {

void PrintProgramHelp(std::ostream& out) {
    out << "Usage: quarrymark-cli [--catalogue FILE] [--rules FILE] COMMAND ARGUMENTS\n"
           "       quarrymark-cli COMMAND --help\n"
           "\n"
           "Checks, describes, draws and compiles Quarrymark text maps (.map).\n"
           "\n"
           "Commands:\n";
    for (const Command& command : Commands()) {
        const std::string usage = std::string(command.name) + " " + command.arguments;
        if (usage.size() < 20)
            out << "  " << usage << std::string(20 - usage.size(), ' ') << command.summary << "\n";
        else // a long usage gets a line of its own
            out << "  " << usage << "\n" << std::string(22, ' ') << command.summary << "\n";
    }
    out << "\n"
           "Options:\n"
           "  --catalogue FILE    the block catalogue (default: lookup.dat beside this program)\n"
           "  --rules FILE        the playability rules (default: playability.dat beside this program,\n"
           "                      or the built-in rules when that file is missing)\n"
           "  -h, --help          this help; after a command, the command's help\n"
           "\n"
           "Exit status 4 means a wrong command line (for compile 1, as the compile program has it);\n"
           "each command's help gives its others.\n";
}

} // namespace

int main(int argc, char** argv) {
    qm::os::UseUtf8Console();
    // The catalogue and the rules are looked for in the folder this program runs from.
    Context context{qm::os::ProgramPath(argc > 0 ? argv[0] : "").parent_path(), {}, {}, std::cout, std::cerr};
    const std::vector<std::string> arguments = qm::os::Utf8Arguments(argc, argv);

    // The shared options may stand anywhere; everything else is the command and its arguments.
    std::vector<std::string> words;
    bool help = false;
    std::string optionError; // told once the command, whose exit status it decides, is known
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::pair<const char*, std::string*> options[] = {{"--catalogue", &context.cataloguePath},
                                                                {"--rules", &context.rulesPath}};
        std::string name, *value = nullptr;
        for (const auto& [optionName, target] : options)
            if (argument == optionName || argument.rfind(std::string(optionName) + "=", 0) == 0) {
                name = optionName;
                value = target;
            }
        if (value) {
            if (argument.size() > name.size())
                *value = argument.substr(name.size() + 1);
            else if (i + 1 < arguments.size())
                *value = arguments[++i];
            if (value->empty() && optionError.empty())
                optionError = "quarrymark-cli: " + name + " needs a file name";
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else {
            words.push_back(argument);
        }
    }

    if (!optionError.empty()) {
        std::cerr << optionError << "\n";
        const Command* command = words.empty() ? nullptr : FindCommand(words.front());
        return command ? command->usageExit : ExitUsage;
    }
    if (words.empty()) {
        PrintProgramHelp(help ? std::cout : std::cerr);
        return help ? ExitClean : ExitUsage;
    }
    const Command* command = FindCommand(words.front());
    if (!command) {
        std::cerr << "quarrymark-cli: unknown command \"" << words.front() << "\"\n\n";
        PrintProgramHelp(std::cerr);
        return ExitUsage;
    }
    if (help) {
        std::cout << UsageLine(*command) << "\n\n" << command->help;
        return ExitClean;
    }
    return command->run(context, std::vector<std::string>(words.begin() + 1, words.end()));
}

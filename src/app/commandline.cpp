#include "commandline.h"

#include <cstdlib>

const char* const commandline_help = "\n"
                                     "Options: \n"
                                     " -n, --name      <mixername>  connect to mixer with given name\n"
                                     " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address\n"
                                     " -x, --sync_mixer2pc          connect and synchronize from mixer to pc\n"
                                     " -p, --sync_pc2mixer          connect and synchronize from pc to mixer\n"
                                     "\n"
                                     " -c, --console   <sceneindex> connect and load console  scene with index 0...99\n"
                                     " -s, --scene     <sceneindex> connect and load edit(pc) scene with index 0...99\n"
                                     " -f, --file      <scenefile>  connect and load external scene file \n"
                                     "\n"
                                     " -d, --default                start app with default size\n"
                                     " -l, --full                   start app on full screen\n"
                                     "\n"
                                     " -t, --standard               set standard size\n"
                                     " -m, --medium                 set medium size\n"
                                     " -g, --high                   set high size\n"
                                     " -u, --ultra                  set ultra size\n"
                                     " -z, --size      <factor>     set size to factor between 0.5 and 3.0\n"
                                     " -h, --help                   print help and exit\n"
                                     "\n";

namespace
{
enum class Form
{
    sceneValue,
    anyValue,
    flag,
    sizeValue,
    help,
};

struct Option
{
    const char* text;
    Form form;
};

const Option options[] = {
    { "-s", Form::sceneValue },    { "--scene", Form::sceneValue },      { "-c", Form::sceneValue },
    { "--console", Form::sceneValue }, { "-f", Form::anyValue },          { "--file", Form::anyValue },
    { "-i", Form::anyValue },      { "--ipaddress", Form::anyValue },    { "-n", Form::anyValue },
    { "--name", Form::anyValue },  { "-x", Form::flag },                 { "--sync_mixer2pc", Form::flag },
    { "-p", Form::flag },          { "--sync_pc2mixer", Form::flag },    { "-e", Form::flag },
    { "--minimized", Form::flag }, { "-d", Form::flag },                 { "--default", Form::flag },
    { "-l", Form::flag },          { "--full", Form::flag },             { "-t", Form::flag },
    { "--standard", Form::flag },  { "-m", Form::flag },                 { "--medium", Form::flag },
    { "-g", Form::flag },          { "--high", Form::flag },             { "-u", Form::flag },
    { "--ultra", Form::flag },     { "-z", Form::sizeValue },            { "--size", Form::sizeValue },
    { "--help", Form::help },      { "-h", Form::help },                 { "-?", Form::help },
};

const Option* find(const std::string& arg)
{
    for (const Option& o : options)
        if (arg == o.text)
            return &o;
    return nullptr;
}

bool validScene(const std::string& value)
{
    if (value == "0")
        return true;
    const int n = std::atoi(value.c_str());
    return n >= 1 && n <= 99;
}

bool validSize(const std::string& value)
{
    const auto f = static_cast<float>(std::strtod(value.c_str(), nullptr));
    return f >= 0.5f && f <= 3.0f;
}
} // namespace

bool commandline_check(const std::vector<std::string>& args, std::string& out)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const Option* option = find(args[i]);
        const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
        if (option == nullptr)
        {
            out = "Unrecognised command: " + args[i] + "\n";
            return false;
        }
        switch (option->form)
        {
        case Form::sceneValue:
            if (!validScene(value))
            {
                out = "Invalide scene number: " + value + "\n";
                return false;
            }
            ++i;
            break;
        case Form::sizeValue:
            if (!validSize(value))
            {
                out = "Invalide size parameter: " + value + "\n";
                return false;
            }
            ++i;
            break;
        case Form::anyValue:
            ++i;
            break;
        case Form::flag:
            break;
        case Form::help:
            out = commandline_help;
            return false;
        }
    }
    return true;
}

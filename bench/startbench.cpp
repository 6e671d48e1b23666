// Starts programs in turn on a private display server and measures, for
// each start, the time until the program's first frame, and the program's
// resident memory at that moment. Prints medians, spreads and each
// program's ratio to the first program given, the baseline.
//   On X11 (a private Xvfb) the first frame is the first X Damage report on
// a mapped top-level window. On Wayland (a private weston, headless) it is
// the first commit of a surface with a buffer attached, as the client's own
// libwayland logs it.
//   With --count N it counts instead, N times for each program, the
// instructions the program runs until its first frame is handed to the
// display server: under callgrind, cut at the end of the first
// QBackingStore::flush, whose dump is read back. The count is that of the
// program's own threads in user space; it leaves out the kernel, the display
// server and the time the program waits for it, which the clock measures.
//
//   startbench [--wayland] [--runs N | --count N] NAME=PATH [NAME=PATH ...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program
{
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<double> megabytes;
    std::vector<double> instructions;
};

pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &extraEnv,
            const posix_spawn_file_actions_t *actions = nullptr)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0
            && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0
            // Valgrind would fetch debugging symbols over the network.
            && std::strncmp(*e, "DEBUGINFOD_URLS=", 16) != 0)
            envStrings.emplace_back(*e);
    std::vector<char *> envp;
    for (std::string &entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

double residentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto low = std::size_t(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

class Server
{
public:
    virtual ~Server() = default;
    virtual const char *name() const = 0;
    // Starts the program and waits for its first frame; false on time-out.
    virtual bool measure(Program &program) = 0;
    // What a program needs in its environment to reach the server.
    virtual std::vector<std::string> environment() const = 0;
    // Drops whatever a start left behind.
    virtual void settle() {}
};

// The total of a callgrind dump, once the dump is written out to its end.
bool readTotal(const std::string &path, double &total)
{
    std::ifstream dump(path);
    std::string line;
    while (std::getline(dump, line))
        if (line.rfind("totals:", 0) == 0) {
            total = std::strtod(line.c_str() + 7, nullptr);
            return true;
        }
    return false;
}

// Counts the program's instructions to its first frame; false on time-out.
bool count(Server &server, Program &program)
{
    char folder[] = "/tmp/startbench-count-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    const std::string dumps = folder;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // Qt seeds its hash tables at random in every process, which moves the
    // count by up to 0.5 % from start to start; a seed of 0 holds it still.
    std::vector<std::string> environment = server.environment();
    environment.emplace_back("QT_HASH_SEED=0");
    // Every flush dumps what ran since the one before: the first dump, file
    // ".1", holds the start up to the first frame.
    const pid_t pid = spawn({"/usr/bin/valgrind", "--tool=callgrind", "--dump-after=QBackingStore::flush*",
                             "--callgrind-out-file=" + dumps + "/count", program.path},
                            environment, &quiet);
    bool counted = false;
    const Clock::time_point start = Clock::now();
    while (pid >= 0 && !counted && Clock::now() - start < std::chrono::seconds(120)) {
        double total = 0;
        if (readTotal(dumps + "/count.1", total)) {
            program.instructions.push_back(total);
            counted = true;
        } else if (waitpid(pid, nullptr, WNOHANG) == pid) {
            break;
        } else {
            usleep(20000);
        }
    }
    if (pid >= 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (DIR *listing = opendir(folder)) {
        while (const dirent *entry = readdir(listing))
            if (entry->d_name[0] != '.')
                std::remove((dumps + "/" + entry->d_name).c_str());
        closedir(listing);
    }
    rmdir(folder);
    server.settle();
    return counted;
}

class Display : public Server
{
public:
    const char *name() const override { return "a private Xvfb"; }

    Display()
    {
        int fds[2];
        if (pipe(fds) != 0)
            std::exit(1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        m_server = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp", "-noreset"},
                         {}, &actions);
        close(fds[1]);
        char buffer[32] = {};
        const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (m_server < 0 || got <= 0) {
            std::fprintf(stderr, "startbench: Xvfb did not start\n");
            std::exit(1);
        }
        m_name = ":" + std::string(buffer, std::strcspn(buffer, "\n"));
        m_connection = xcb_connect(m_name.c_str(), nullptr);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "startbench: the X server has no Damage extension\n");
            std::exit(1);
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }

    ~Display()
    {
        xcb_disconnect(m_connection);
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }

    bool measure(Program &program) override
    {
        std::map<xcb_window_t, xcb_damage_damage_t> damages;
        std::map<xcb_window_t, bool> mapped;
        const Clock::time_point start = Clock::now();
        const pid_t pid = spawn({program.path}, environment());
        if (pid < 0)
            return false;

        bool drawn = false;
        while (!drawn && Clock::now() - start < std::chrono::seconds(30)) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                poll(&fd, 1, 100);
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // The damage object must exist before the first paint, so it
                // is made as soon as the window is, before it is mapped.
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_connection);
                damages[created->window] = damage;
            } else if (type == XCB_MAP_NOTIFY) {
                mapped[reinterpret_cast<xcb_map_notify_event_t *>(event)->window] = true;
            } else if (type == m_damageEvent) {
                const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (mapped[notify->drawable]) {
                    program.milliseconds.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    program.megabytes.push_back(residentMegabytes(pid));
                    drawn = true;
                }
            }
            free(event);
        }

        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        for (const auto &[window, damage] : damages)
            xcb_damage_destroy(m_connection, damage);
        xcb_flush(m_connection);
        settle();
        return drawn;
    }

    std::vector<std::string> environment() const override { return {"DISPLAY=" + m_name, "QT_QPA_PLATFORM=xcb"}; }

    // Lets the server settle and drops what the old window left behind.
    void settle() override
    {
        usleep(50000);
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

private:
    pid_t m_server = -1;
    std::string m_name;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};

class Compositor : public Server
{
public:
    const char *name() const override { return "a private weston (headless, pixman)"; }

    Compositor()
    {
        char folder[] = "/tmp/startbench-XXXXXX";
        if (!mkdtemp(folder))
            std::exit(1);
        m_runtime = folder;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        m_server = spawn({"/usr/bin/weston", "--backend=headless-backend.so", "--use-pixman", "--idle-time=0",
                          "--no-config", "--socket=startbench"},
                         {"XDG_RUNTIME_DIR=" + m_runtime}, &quiet);
        for (int tries = 0; tries < 400 && access((m_runtime + "/startbench").c_str(), F_OK) != 0; ++tries)
            usleep(25000);
        if (m_server < 0 || access((m_runtime + "/startbench").c_str(), F_OK) != 0) {
            std::fprintf(stderr, "startbench: weston did not start\n");
            std::exit(1);
        }
    }

    ~Compositor() override
    {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
        std::remove((m_runtime + "/startbench.lock").c_str());
        rmdir(m_runtime.c_str());
    }

    bool measure(Program &program) override
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        const Clock::time_point start = Clock::now();
        std::vector<std::string> logged = environment();
        logged.emplace_back("WAYLAND_DEBUG=client");
        const pid_t pid = spawn({program.path}, logged, &actions);
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return false;
        }

        // The log, a line a request: "-> wl_surface@7.attach(wl_buffer@16, 0, 0)"
        // then "-> wl_surface@7.commit()"; from libwayland 1.23 on the
        // objects are written "wl_surface#7" and "wl_buffer#16".
        std::string pending;
        std::map<std::string, bool> attached;
        bool drawn = false;
        char buffer[65536];
        while (!drawn && Clock::now() - start < std::chrono::seconds(30)) {
            pollfd fd{fds[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0)
                continue;
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            pending.append(buffer, std::size_t(got));
            for (std::size_t end; !drawn && (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                std::size_t surface = line.find("-> wl_surface@");
                if (surface == std::string::npos)
                    surface = line.find("-> wl_surface#");
                if (surface == std::string::npos)
                    continue;
                const std::size_t dot = line.find('.', surface);
                const std::string id = line.substr(surface + 3, dot - surface - 3);
                if (line.compare(dot, 18, ".attach(wl_buffer@") == 0
                    || line.compare(dot, 18, ".attach(wl_buffer#") == 0)
                    attached[id] = true;
                else if (line.compare(dot, 9, ".commit()") == 0 && attached[id]) {
                    program.milliseconds.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    program.megabytes.push_back(residentMegabytes(pid));
                    drawn = true;
                }
            }
        }
        close(fds[0]);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return drawn;
    }

    std::vector<std::string> environment() const override
    {
        return {"XDG_RUNTIME_DIR=" + m_runtime, "WAYLAND_DISPLAY=startbench"};
    }

private:
    std::string m_runtime;
    pid_t m_server = -1;
};

// The width of the column of names: the longest name given.
int nameWidth(const std::vector<Program> &programs)
{
    std::size_t width = 10;
    for (const Program &program : programs)
        width = std::max(width, program.name.size());
    return int(width);
}

// Counts each program `counts` times in turn and prints every count, their
// spread and the ratio of their median to the baseline's.
int printCounts(Server &server, std::vector<Program> &programs, int counts)
{
    for (int run = 0; run < counts; ++run)
        for (Program &program : programs)
            if (!count(server, program))
                std::fprintf(stderr, "startbench: %s was not counted to a first frame within 120 s\n",
                             program.name.c_str());
    std::printf("instructions to the first frame, on %s, under callgrind\n", server.name());
    const int width = nameWidth(programs);
    std::printf("%-*s", width, "program");
    for (int run = 1; run <= counts; ++run)
        std::printf(" %9s %-2d", "count", run);
    std::printf(" %8s %8s\n", "spread", "ratio");
    const double base = programs.front().instructions.empty() ? 0 : percentile(programs.front().instructions, 0.5);
    for (const Program &program : programs) {
        if (program.instructions.empty())
            continue;
        std::printf("%-*s", width, program.name.c_str());
        for (const double instructions : program.instructions)
            std::printf(" %10.2f M", instructions / 1e6);
        const auto [least, most] = std::minmax_element(program.instructions.begin(), program.instructions.end());
        std::printf(" %7.2f %% %7.3fx\n", (*most - *least) / *least * 100,
                    base > 0 ? percentile(program.instructions, 0.5) / base : 0.0);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 30;
    int counts = 0;
    bool wayland = false;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wayland") {
            wayland = true;
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--count" && i + 1 < argc) {
            counts = std::atoi(argv[++i]);
        } else if (const auto equals = arg.find('='); equals != std::string::npos) {
            programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), {}, {}, {}});
        } else {
            std::fprintf(stderr, "usage: startbench [--wayland] [--runs N | --count N] NAME=PATH [NAME=PATH ...]\n");
            return 2;
        }
    }
    if (programs.empty() || runs < 1 || counts < 0) {
        std::fprintf(stderr, "usage: startbench [--wayland] [--runs N | --count N] NAME=PATH [NAME=PATH ...]\n");
        return 2;
    }

    std::unique_ptr<Server> server;
    if (wayland)
        server = std::make_unique<Compositor>();
    else
        server = std::make_unique<Display>();
    Server &display = *server;
    if (counts > 0)
        return printCounts(display, programs, counts);
    // One start of each first, unmeasured, so that every program meets warm
    // caches; then the programs take turns.
    for (Program &program : programs) {
        Program warmUp{program.name, program.path, {}, {}, {}};
        display.measure(warmUp);
    }
    for (int run = 0; run < runs; ++run)
        for (Program &program : programs)
            if (!display.measure(program))
                std::fprintf(stderr, "startbench: %s drew no frame within 30 s\n", program.name.c_str());

    const Program &baseline = programs.front();
    const double baseTime = percentile(baseline.milliseconds, 0.5);
    const double baseMemory = percentile(baseline.megabytes, 0.5);
    std::printf("%d runs each, on %s\n", runs, display.name());
    const int width = nameWidth(programs);
    std::printf("%-*s %12s %17s %8s %12s %15s %8s\n", width, "program", "first frame", "p10-p90", "ratio", "resident",
                "p10-p90", "ratio");
    for (const Program &program : programs) {
        if (program.milliseconds.empty())
            continue;
        const double time = percentile(program.milliseconds, 0.5);
        const double memory = percentile(program.megabytes, 0.5);
        std::printf("%-*s %9.1f ms %7.1f-%6.1f ms %7.2fx %9.1f MB %6.1f-%5.1f MB %7.2fx\n", width, program.name.c_str(),
                    time, percentile(program.milliseconds, 0.1), percentile(program.milliseconds, 0.9), time / baseTime,
                    memory, percentile(program.megabytes, 0.1), percentile(program.megabytes, 0.9),
                    memory / baseMemory);
    }
    return 0;
}

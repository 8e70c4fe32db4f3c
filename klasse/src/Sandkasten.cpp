// The sandbox every compile runs in (bubblewrap), and a command run in it under limits.

#include "Sandkasten.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace klasse {

namespace {

namespace fs = std::filesystem;

void PfadPruefen(const fs::path& pfad, const char* wofuer) {
    if (!pfad.is_absolute()) {
        throw std::invalid_argument(std::string(wofuer) +
                                    " must be an absolute path: " + pfad.string());
    }
}

}  // namespace

std::vector<std::string> SandkastenBefehl(
    const fs::path& arbeit, const std::vector<fs::path>& nurLesen,
    const std::vector<std::pair<std::string, std::string>>& umgebung,
    const std::vector<std::string>& befehl,
    const std::vector<std::pair<fs::path, fs::path>>& umgelegt) {
    // A relative path would mean something else inside, where the working folder differs.
    PfadPruefen(arbeit, "the job folder");
    for (const auto& ordner : nurLesen) {
        PfadPruefen(ordner, "a read-only folder");
    }
    for (const auto& [wo, wohin] : umgelegt) {
        PfadPruefen(wo, "a read-only folder");
        PfadPruefen(wohin, "a read-only folder's place");
    }
    for (const auto& [name, wert] : umgebung) {
        if (name.empty() || name.find('=') != std::string::npos) {
            throw std::invalid_argument("not an environment variable's name: " + name);
        }
    }
    if (befehl.empty()) {
        throw std::invalid_argument("no command to run in the sandbox");
    }

    // --unshare-user on top of --unshare-all, so a kernel without user namespaces fails
    // loudly instead of leaving the uid as it is.
    std::vector<std::string> a = {
        "bwrap", "--unshare-all", "--unshare-user", "--die-with-parent", "--new-session", "--uid",
        "65534", "--gid",         "65534",          "--ro-bind",         "/usr",          "/usr"};
    // Merged /usr has these as links into it; elsewhere they are folders of their own.
    for (const char* oben : {"/lib", "/lib64", "/bin", "/sbin"}) {
        std::error_code f;
        const auto art = fs::symlink_status(oben, f);
        if (fs::is_symlink(art)) {
            const auto ziel = fs::read_symlink(oben, f);
            if (!f) {
                a.insert(a.end(), {"--symlink", ziel.string(), oben});
            }
        } else if (fs::is_directory(art)) {
            a.insert(a.end(), {"--ro-bind", oben, oben});
        }
    }
    // The fresh /tmp comes before the binds, which may well lie under /tmp.
    a.insert(a.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});
    for (const auto& ordner : nurLesen) {
        a.insert(a.end(), {"--ro-bind", ordner.string(), ordner.string()});
    }
    for (const auto& [wo, wohin] : umgelegt) {
        a.insert(a.end(), {"--ro-bind", wo.string(), wohin.string()});
    }
    // bwrap's root is a tmpfs of its own; read-only, the job folder and /tmp are all that
    // can be written.
    a.insert(a.end(), {"--bind", arbeit.string(), arbeit.string(), "--remount-ro", "/", "--chdir",
                       arbeit.string(), "--clearenv"});
    for (const auto& [name, wert] : umgebung) {
        a.insert(a.end(), {"--setenv", name, wert});
    }
    a.push_back("--");
    a.insert(a.end(), befehl.begin(), befehl.end());
    return a;
}

namespace {

// What the child reports through its close-on-exec pipe where it did not get to exec.
struct Fehlschlag {
    int stufe;  // 0: preparing, 1: exec
    int fehler;
};

// Everything the child needs, made before fork: after it, only async-signal-safe calls.
struct Plan {
    std::vector<std::string> kandidaten;  // where to look for the program, in order
    std::vector<char*> argv;
    int eingabe;
    int ausgabe;
    int fehler;
    bool alsRoot;
    std::uint32_t benutzer;
    std::array<std::pair<int, rlim_t>, 5> grenzen;
    rlim_t offeneDateien;
};

std::vector<std::string> Kandidaten(const std::string& programm) {
    if (programm.find('/') != std::string::npos) {
        return {programm};
    }
    const char* suchpfad = std::getenv("PATH");
    std::string pfad = suchpfad != nullptr ? suchpfad : "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::string> k;
    std::size_t anfang = 0;
    for (;;) {
        const auto ende = pfad.find(':', anfang);
        std::string ordner = pfad.substr(anfang, ende - anfang);
        k.push_back((ordner.empty() ? std::string(".") : ordner) + "/" + programm);
        if (ende == std::string::npos) {
            break;
        }
        anfang = ende + 1;
    }
    return k;
}

void Melden(int fd, int stufe, int fehler) {
    const Fehlschlag f{stufe, fehler};
    ssize_t r;
    do {
        r = write(fd, &f, sizeof f);
    } while (r < 0 && errno == EINTR);
}

[[noreturn]] void Kind(const Plan& p) {
    // Into its own session and process group, so that all it starts can be killed at once.
    setsid();

    // Lifted above the standard three first, so that none overwrites another below.
    const int e = fcntl(p.eingabe, F_DUPFD_CLOEXEC, 3);
    const int a = fcntl(p.ausgabe, F_DUPFD_CLOEXEC, 3);
    int f = fcntl(p.fehler, F_DUPFD_CLOEXEC, 3);
    if (f < 0) {
        _exit(127);
    }
    if (e < 0 || a < 0 || dup2(e, 0) < 0 || dup2(a, 1) < 0 || dup2(a, 2) < 0 ||
        (f != 3 && dup2(f, 3) < 0)) {
        Melden(f, 0, errno);
        _exit(127);
    }
    f = 3;
    fcntl(f, F_SETFD, FD_CLOEXEC);
    if (syscall(SYS_close_range, 4U, ~0U, 0U) != 0) {
        for (rlim_t d = 4; d < p.offeneDateien; ++d) {
            close(static_cast<int>(d));
        }
    }

    // Ignored signals stay ignored across exec; the command gets the defaults.
    sigset_t keine;
    sigemptyset(&keine);
    sigprocmask(SIG_SETMASK, &keine, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) {
        if (s != SIGKILL && s != SIGSTOP) {
            sigaction(s, &standard, nullptr);
        }
    }

    for (const auto& [art, wert] : p.grenzen) {
        rlimit r{};
        getrlimit(art, &r);
        // Not above a hard limit already there, which an unprivileged process cannot raise.
        const rlim_t neu = r.rlim_max == RLIM_INFINITY ? wert : std::min(wert, r.rlim_max);
        // At the soft CPU limit comes SIGXCPU, a second later SIGKILL.
        r.rlim_cur = neu;
        r.rlim_max = art == RLIMIT_CPU && neu != RLIM_INFINITY && neu == wert ? neu + 1 : neu;
        if (setrlimit(art, &r) != 0) {
            Melden(f, 0, errno);
            _exit(127);
        }
    }

    // The plain syscalls: glibc's wrappers would talk to threads this child does not have.
    if (p.alsRoot && (syscall(SYS_setgroups, 0, nullptr) != 0 ||
                      syscall(SYS_setresgid, p.benutzer, p.benutzer, p.benutzer) != 0 ||
                      syscall(SYS_setresuid, p.benutzer, p.benutzer, p.benutzer) != 0)) {
        Melden(f, 0, errno);
        _exit(127);
    }

    // execvp's search, without its fallback of running the file through a shell.
    int fehler = ENOENT;
    bool verweigert = false;
    for (const auto& k : p.kandidaten) {
        execve(k.c_str(), p.argv.data(), environ);
        fehler = errno;
        if (fehler == EACCES) {
            verweigert = true;
        } else if (fehler != ENOENT && fehler != ENOTDIR && fehler != ESTALE && fehler != ENODEV &&
                   fehler != ETIMEDOUT) {
            break;
        }
    }
    Melden(f, 1, verweigert && fehler != ENOEXEC ? EACCES : fehler);
    _exit(127);
}

void Schliessen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

namespace {

std::mutex kinderSperre;
std::set<pid_t> eigeneKinder;  // forked by Ausfuehren and not yet reaped by it
std::atomic<bool> einsammeln{false};

// The children of this process that no call of Ausfuehren waits for: what a sandbox left, its
// inner processes handed to this subreaper as bwrap ended. Gives the pids and whether each
// has ended already.
std::vector<std::pair<pid_t, bool>> Verwaiste() {
    std::vector<std::pair<pid_t, bool>> verwaiste;
    const pid_t ich = getpid();
    std::error_code f;
    for (const auto& e : std::filesystem::directory_iterator("/proc", f)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream ein(e.path() / "stat");
        std::string stat;
        std::getline(ein, stat);
        // pid (comm) state ppid ...: comm may hold anything but its last ')'.
        const auto zu = stat.rfind(')');
        if (zu == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(zu + 1));
        char zustand = 0;
        long eltern = 0;
        rest >> zustand >> eltern;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (eltern == ich && eigeneKinder.count(pid) == 0) {
            verwaiste.emplace_back(pid, zustand == 'Z' || zustand == 'X');
        }
    }
    return verwaiste;
}

// Kills and reaps the orphans: what is left of a sandbox is killed with it anyway, and would
// count against its user's process limit until reaped.
void Einsammeln() {
    if (!einsammeln) {
        return;
    }
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        bool lebende = false;
        {
            std::lock_guard<std::mutex> sperre(kinderSperre);
            for (const auto& [pid, beendet] : Verwaiste()) {
                if (beendet) {
                    int st = 0;
                    waitpid(pid, &st, WNOHANG);
                } else {
                    kill(pid, SIGKILL);
                    lebende = true;
                }
            }
        }
        if (!lebende || std::chrono::steady_clock::now() >= bis) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The tasks (threads) of every process of this real user: what the kernel counts against
// RLIMIT_NPROC.
rlim_t AufgabenDesBenutzers() {
    const uid_t ich = getuid();
    rlim_t summe = 0;
    std::error_code f;
    for (const auto& e : std::filesystem::directory_iterator("/proc", f)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream ein(e.path() / "status");
        std::string zeile;
        long uid = -1;
        long faeden = 0;
        while (std::getline(ein, zeile)) {
            if (zeile.rfind("Uid:", 0) == 0) {
                uid = std::strtol(zeile.c_str() + 4, nullptr, 10);
            } else if (zeile.rfind("Threads:", 0) == 0) {
                faeden = std::strtol(zeile.c_str() + 8, nullptr, 10);
            }
        }
        if (uid == static_cast<long>(ich)) {
            summe += static_cast<rlim_t>(std::max(faeden, 0L));
        }
    }
    return summe;
}

}  // namespace

void VerwaisteEinsammeln() {
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        throw std::system_error(errno, std::system_category(), "cannot become a subreaper");
    }
    einsammeln = true;
}

Lauf Ausfuehren(const std::vector<std::string>& argv, const Grenzen& grenzen) {
    Lauf lauf;
    if (argv.empty() || argv[0].empty()) {
        lauf.status = 127;
        lauf.ausgabe = "cannot start a command without a name\n";
        return lauf;
    }

    Plan plan;
    plan.kandidaten = Kandidaten(argv[0]);
    std::vector<std::string> kopie = argv;  // execve wants char*, not const char*
    for (auto& s : kopie) {
        plan.argv.push_back(s.data());
    }
    plan.argv.push_back(nullptr);
    plan.alsRoot = geteuid() == 0;
    plan.benutzer = grenzen.benutzer;
    const auto begrenzt = [](int wert) { return static_cast<rlim_t>(std::max(wert, 0)); };
    // The kernel counts all of a user's processes and threads: a user of its own (as root)
    // starts from none, the server's own user from what it runs already, the server's threads
    // and the teacher's browser among them.
    const rlim_t prozesse = plan.alsRoot ? begrenzt(grenzen.prozesse)
                                         : AufgabenDesBenutzers() + begrenzt(grenzen.prozesse);
    plan.grenzen = {{{RLIMIT_CPU, begrenzt(grenzen.cpuSekunden)},
                     {RLIMIT_AS, static_cast<rlim_t>(grenzen.speicherBytes)},
                     {RLIMIT_FSIZE, static_cast<rlim_t>(grenzen.dateiBytes)},
                     {RLIMIT_NPROC, prozesse},
                     {RLIMIT_CORE, 0}}};
    rlimit offen{};
    getrlimit(RLIMIT_NOFILE, &offen);
    plan.offeneDateien = offen.rlim_cur == RLIM_INFINITY ? 65536 : offen.rlim_cur;

    int aus[2] = {-1, -1};
    int fehl[2] = {-1, -1};
    int nichts = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nichts < 0 || pipe2(aus, O_CLOEXEC) != 0 || pipe2(fehl, O_CLOEXEC) != 0) {
        const int e = errno;
        for (int fd : {nichts, aus[0], aus[1], fehl[0], fehl[1]}) {
            Schliessen(fd);
        }
        throw std::system_error(e, std::system_category(), "cannot make the command's pipes");
    }
    plan.eingabe = nichts;
    plan.ausgabe = aus[1];
    plan.fehler = fehl[1];

    std::unique_lock<std::mutex> kinder(kinderSperre);
    const pid_t pid = fork();
    if (pid == 0) {
        Kind(plan);
    }
    const int forkFehler = errno;
    if (pid > 0) {
        eigeneKinder.insert(pid);
    }
    kinder.unlock();
    Schliessen(nichts);
    Schliessen(aus[1]);
    Schliessen(fehl[1]);
    if (pid < 0) {
        Schliessen(aus[0]);
        Schliessen(fehl[0]);
        throw std::system_error(forkFehler, std::system_category(), "cannot fork");
    }

    // Readable once the child has ended; without it (before Linux 5.3) the end of its
    // output has to do.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));

    std::vector<char> puffer(1 << 16);
    Fehlschlag fehlschlag{-1, 0};
    std::size_t fehlschlagGelesen = 0;
    bool beendet = false;
    bool getoetet = false;
    const auto Toeten = [&] {
        // The group outlives its leader, whose pid stays taken until it is reaped below.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        getoetet = true;
    };
    const auto Beendet = [&] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid;
    };
    // Once killed, how long to wait for the pipe to close, that is for all in the group
    // (or in bwrap's PID namespace) to be gone.
    constexpr std::chrono::milliseconds nachlauf{2000};
    auto frist = std::chrono::steady_clock::now() + grenzen.wandzeit;

    for (;;) {
        if (aus[0] < 0 && fehl[0] < 0 && (beendet || pidfd < 0)) {
            break;
        }
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt >= frist) {
            if (getoetet) {
                break;  // something that left the group holds the pipe
            }
            if (!(beendet = beendet || Beendet())) {
                lauf.zeitUeberschritten = true;
            }
            Toeten();
            frist = jetzt + nachlauf;
            continue;
        }
        std::array<pollfd, 3> pf{};
        nfds_t n = 0;
        for (int fd : {aus[0], fehl[0], beendet ? -1 : pidfd}) {
            if (fd >= 0) {
                pf[n++] = pollfd{fd, POLLIN, 0};
            }
        }
        if (n == 0) {
            break;
        }
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(frist - jetzt).count();
        const int r = poll(pf.data(), n, static_cast<int>(std::min<long long>(rest, 60000)));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::system_category(), "cannot wait for the command");
        }
        for (nfds_t i = 0; i < n; ++i) {
            if (pf[i].revents == 0) {
                continue;
            }
            const int fd = pf[i].fd;
            if (fd == pidfd) {
                beendet = true;
                // What it left behind in its group goes with it.
                Toeten();
                frist = std::min(frist, std::chrono::steady_clock::now() + nachlauf);
                continue;
            }
            char* ziel = fd == aus[0] ? puffer.data()
                                      : reinterpret_cast<char*>(&fehlschlag) + fehlschlagGelesen;
            const std::size_t platz =
                fd == aus[0] ? puffer.size() : sizeof fehlschlag - fehlschlagGelesen;
            const ssize_t g = platz == 0 ? 0 : read(fd, ziel, platz);
            if (g < 0) {
                if (errno == EINTR || errno == EAGAIN) {
                    continue;
                }
            }
            if (g <= 0) {
                fd == aus[0] ? Schliessen(aus[0]) : Schliessen(fehl[0]);
                if (fd == aus[0] && pidfd < 0) {
                    // Without a pidfd, the end of the output is the end of the command.
                    Toeten();
                }
                continue;
            }
            if (fd == fehl[0]) {
                fehlschlagGelesen += static_cast<std::size_t>(g);
                continue;
            }
            // Beyond the cap it is read and thrown away, so the command never blocks on it.
            const auto g2 = static_cast<std::size_t>(g);
            const std::size_t frei =
                grenzen.ausgabeBytes - std::min(grenzen.ausgabeBytes, lauf.ausgabe.size());
            lauf.ausgabe.append(puffer.data(), std::min(frei, g2));
            if (g2 > frei) {
                lauf.gekuerzt = true;
            }
        }
    }
    if (!getoetet) {
        Toeten();
    }

    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    kinder.lock();
    eigeneKinder.erase(pid);
    kinder.unlock();
    Einsammeln();
    Schliessen(pidfd);
    Schliessen(aus[0]);
    Schliessen(fehl[0]);

    if (fehlschlagGelesen == sizeof fehlschlag) {
        lauf.status = 127;
        lauf.signal = 0;
        lauf.ausgabe = (fehlschlag.stufe == 1 ? "cannot start " : "cannot prepare to start ") +
                       argv[0] + ": " + std::system_category().message(fehlschlag.fehler) + "\n";
        lauf.gekuerzt = false;
    } else if (WIFEXITED(st)) {
        lauf.status = WEXITSTATUS(st);
    } else if (WIFSIGNALED(st)) {
        lauf.status = -1;
        lauf.signal = WTERMSIG(st);
    }
    return lauf;
}

}  // namespace klasse

#pragma once

// The mail programs of a Linux desktop that a card can be handed to, each through its own
// documented command line. XdgEmail stands for whatever program the desktop's xdg-email reaches.
enum class DesktopMailProgram { Thunderbird, KMail, Evolution, XdgEmail };

// The ways a card leaves the program. DirectSmtp: Velloma sends it through the user's own mail
// account.
enum class MailRoute { OutlookExpress, Aol, DesktopMail, DirectSmtp };

// The mail mode: the route, and the desktop program when the route is DesktopMail.
struct MailMode {
    MailRoute route = MailRoute::OutlookExpress;
    DesktopMailProgram program = DesktopMailProgram::XdgEmail;

    bool isAol() const { return route == MailRoute::Aol; }
    bool operator==(const MailMode& other) const
    {
        return route == other.route
            && (route != MailRoute::DesktopMail || program == other.program);
    }
    bool operator!=(const MailMode& other) const { return !(*this == other); }
};

// The user's rights on the window being opened, read from the server: each is refused exactly
// when its function answers 1 (null, 0, 2 or any other value allow).
#pragma once

struct UserRights {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};

UserRights readUserRights();

// The program entry. (Filled in with the main window.)
int main() { return 0; }
